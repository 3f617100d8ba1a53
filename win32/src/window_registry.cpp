#include "window_registry.h"

#include <algorithm>

namespace win32 {

WindowRegistry& WindowRegistry::Instance() {
  static WindowRegistry* registry = new WindowRegistry;
  return *registry;
}

// Takes no lock: the caller must hold the mutex, and the pointer is good only while it does.
const WindowData* WindowRegistry::Find(HWND window) const {
  auto it = windows_.find(Key(window));
  return it == windows_.end() ? nullptr : &it->second;
}

// A template so that const readers get a pointer to a const list and writers a mutable one from
// the same code. The typed null `list` gives all the returns one type to deduce.
template <class Registry>
auto* WindowRegistry::SiblingListOf(Registry& registry, HWND window) {
  auto it = registry.windows_.find(Key(window));
  decltype(&registry.top_level_) list = nullptr;
  if (it == registry.windows_.end()) return list;
  if (!it->second.parent) return &registry.top_level_;
  auto parent = registry.windows_.find(Key(it->second.parent));
  return parent == registry.windows_.end() ? list : &parent->second.children;
}

HWND WindowRegistry::Add(WindowData data) {
  std::lock_guard lock(mutex_);
  // Checked before a number is used or a list touched, so a refused window leaves the registry as
  // it was.
  if ((data.parent && !Find(data.parent)) || (data.owner && !Find(data.owner))) return nullptr;
  const HWND handle = Handle(++last_handle_);
  if (data.parent) windows_.find(Key(data.parent))->second.children.push_back(handle);
  else top_level_.insert(top_level_.begin(), handle);
  // Comes last because the move empties `data`, whose parent is still read above.
  windows_.emplace(Key(handle), std::move(data));
  return handle;
}

bool WindowRegistry::Remove(HWND window) {
  std::lock_guard lock(mutex_);
  std::vector<HWND>* siblings = SiblingListOf(*this, window);
  if (!siblings) return false;
  std::erase(*siblings, window);
  windows_.erase(Key(window));
  return true;
}

bool WindowRegistry::Contains(HWND window) const {
  std::lock_guard lock(mutex_);
  return Find(window) != nullptr;
}

bool WindowRegistry::With(HWND window, const std::function<void(WindowData&)>& access) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(Key(window));
  if (it == windows_.end()) return false;
  // The mutex is not recursive, so `access` must not call back into the registry.
  access(it->second);
  return true;
}

std::optional<WindowData> WindowRegistry::Copy(HWND window) const {
  std::lock_guard lock(mutex_);
  const WindowData* data = Find(window);
  if (!data) return std::nullopt;
  return *data;
}

std::vector<HWND> WindowRegistry::All() const {
  std::lock_guard lock(mutex_);
  std::vector<std::uint64_t> keys;
  keys.reserve(windows_.size());
  for (const auto& entry : windows_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());  // handles are handed out in increasing order
  std::vector<HWND> all;
  all.reserve(keys.size());
  for (std::uint64_t key : keys) all.push_back(Handle(key));
  return all;
}

size_t WindowRegistry::CountOfClass(const WindowClass* windowClass) const {
  std::lock_guard lock(mutex_);
  return size_t(std::count_if(windows_.begin(), windows_.end(),
                              [&](const auto& entry) { return entry.second.window_class.get() == windowClass; }));
}

// Found in place: walking a window's children calls this once a child.
HWND WindowRegistry::Sibling(HWND window, UINT relation) const {
  std::lock_guard lock(mutex_);
  const std::vector<HWND>* siblings = SiblingListOf(*this, window);
  if (!siblings || siblings->empty()) return nullptr;
  const auto at = std::find(siblings->begin(), siblings->end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return at + 1 < siblings->end() ? *(at + 1) : nullptr;
    default: return at > siblings->begin() ? *(at - 1) : nullptr;  // GW_HWNDPREV
  }
}

std::vector<HWND> WindowRegistry::TopLevelWindows() const {
  std::lock_guard lock(mutex_);
  return top_level_;
}

std::vector<HWND> WindowRegistry::Descendants(HWND window) const {
  std::lock_guard lock(mutex_);
  std::vector<HWND> found;
  // Recurses through Find under the single lock taken above; calling a public method here would
  // lock the mutex twice.
  const std::function<void(HWND)> collect = [&](HWND parent) {
    const WindowData* data = Find(parent);
    if (!data) return;
    for (HWND child : data->children) {
      found.push_back(child);
      collect(child);
    }
  };
  collect(window);
  return found;
}

bool WindowRegistry::PlaceInZOrder(HWND window, HWND after) {
  std::lock_guard lock(mutex_);
  std::vector<HWND>* siblings = SiblingListOf(*this, window);
  if (!siblings) return false;
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    std::erase(*siblings, window);
    siblings->insert(siblings->begin(), window);
    return true;
  }
  if (after == HWND_BOTTOM) {
    std::erase(*siblings, window);
    siblings->push_back(window);
    return true;
  }
  // Without this exit the window would be erased and then searched for as its own neighbour,
  // stepping past the end of the list.
  if (after == window) return true;
  if (std::find(siblings->begin(), siblings->end(), after) == siblings->end()) return false;
  std::erase(*siblings, window);
  // Searches again because the erase shifts positions: moving A below C in A, B, C leaves B, C,
  // and the insert gives B, C, A.
  siblings->insert(std::find(siblings->begin(), siblings->end(), after) + 1, window);
  return true;
}

bool WindowRegistry::IsVisible(HWND window) const {
  std::lock_guard lock(mutex_);
  for (const WindowData* data = Find(window); data; data = data->parent ? Find(data->parent) : nullptr) {
    if (!(data->style & WS_VISIBLE)) return false;
    if (!data->parent) return true;
  }
  // Reached when the handle or an ancestor is not registered: a broken chain counts as hidden.
  return false;
}

std::optional<POINT> WindowRegistry::ScreenOrigin(HWND window) const {
  std::lock_guard lock(mutex_);
  const WindowData* data = Find(window);
  if (!data) return std::nullopt;
  POINT origin{0, 0};
  for (; data; data = data->parent ? Find(data->parent) : nullptr) {
    origin.x += data->rect.left;
    origin.y += data->rect.top;
  }
  return origin;
}

std::optional<RECT> WindowRegistry::UnclippedClientArea(HWND window) const {
  std::lock_guard lock(mutex_);
  const WindowData* data = Find(window);
  if (!data) return std::nullopt;
  RECT area{0, 0, data->rect.right - data->rect.left, data->rect.bottom - data->rect.top};
  // `area` in the coordinates of the client area of `data`'s parent, step by step up.
  POINT offset{0, 0};
  for (; data->parent; data = Find(data->parent)) {
    offset.x += data->rect.left;
    offset.y += data->rect.top;
    const WindowData* parent = Find(data->parent);
    if (!parent) break;
    const LONG width = parent->rect.right - parent->rect.left, height = parent->rect.bottom - parent->rect.top;
    // The parent's client area starts at -offset in this window's coordinates. A 100 by 100 window
    // at (-10, 20) in an 80 by 60 parent keeps left 10, top 0, right 90, bottom 40.
    area.left = std::max(area.left, -offset.x);
    area.top = std::max(area.top, -offset.y);
    area.right = std::min(area.right, width - offset.x);
    area.bottom = std::min(area.bottom, height - offset.y);
  }
  // A window wholly outside an ancestor gets crossed edges; this makes the area empty instead of
  // negative in size.
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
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
