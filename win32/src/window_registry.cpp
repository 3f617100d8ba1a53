#include "window_registry.h"

#include <algorithm>

namespace win32 {

WindowRegistry& WindowRegistry::Instance() {
  static WindowRegistry* registry = new WindowRegistry;
  return *registry;
}

HWND WindowRegistry::Add(WindowData data) {
  std::lock_guard lock(mutex_);
  WindowData* parent = nullptr;
  if (data.parent) {
    auto it = windows_.find(Key(data.parent));
    if (it == windows_.end()) return nullptr;
    parent = &it->second;
  }
  const std::uint64_t key = ++last_handle_;
  auto* handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(key));
  if (parent) parent->children.push_back(handle);
  windows_.emplace(key, std::move(data));
  return handle;
}

bool WindowRegistry::Remove(HWND window) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(Key(window));
  if (it == windows_.end()) return false;
  if (auto parent = windows_.find(Key(it->second.parent)); parent != windows_.end()) {
    std::erase(parent->second.children, window);
  }
  windows_.erase(it);
  return true;
}

bool WindowRegistry::Contains(HWND window) const {
  std::lock_guard lock(mutex_);
  return windows_.contains(Key(window));
}

bool WindowRegistry::With(HWND window, const std::function<void(WindowData&)>& access) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(Key(window));
  if (it == windows_.end()) return false;
  access(it->second);
  return true;
}

std::optional<WindowData> WindowRegistry::Copy(HWND window) const {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(Key(window));
  if (it == windows_.end()) return std::nullopt;
  return it->second;
}

std::vector<HWND> WindowRegistry::All() const {
  std::lock_guard lock(mutex_);
  std::vector<HWND> all;
  all.reserve(windows_.size());
  for (const auto& [key, data] : windows_) all.push_back(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(key)));
  return all;
}

size_t WindowRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return windows_.size();
}

HFONT WindowRegistry::AddFont(DialogFont font) {
  std::lock_guard lock(mutex_);
  const std::uint64_t key = ++last_handle_;  // shares the numbering: a font is never a window
  fonts_.emplace(key, std::move(font));
  return reinterpret_cast<HFONT>(static_cast<std::uintptr_t>(key));
}

void WindowRegistry::RemoveFont(HFONT font) {
  std::lock_guard lock(mutex_);
  fonts_.erase(Key(font));
}

std::optional<DialogFont> WindowRegistry::FindFont(HFONT font) const {
  std::lock_guard lock(mutex_);
  auto it = fonts_.find(Key(font));
  if (it == fonts_.end()) return std::nullopt;
  return it->second;
}

}  // namespace win32
