// The registry behind HWND values. Handles are numbers handed out once each,
// in creation order, and never again: a handle kept after its window is
// destroyed (or one that was never handed out) designates nothing.
#ifndef TRIHUE_WIN32_SRC_WINDOW_REGISTRY_H
#define TRIHUE_WIN32_SRC_WINDOW_REGISTRY_H

#include <win32/window.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace win32 {

struct WindowData {
  HWND parent = nullptr;
  std::vector<HWND> children;  // creation order
  std::string class_name;
  std::string text;
  DWORD style = 0;
  int id = 0;
  RECT rect{};
  LONG_PTR user_data = 0;
  WNDPROC window_proc = nullptr;  // the class's procedure; null for a dialog
  DLGPROC dialog_proc = nullptr;  // a dialog's procedure, which may be null
  HINSTANCE instance = nullptr;
  NameOrOrdinal image;
  HFONT font = nullptr;  // a dialog's font, which the dialog owns
  bool needs_paint = false;
};

class WindowRegistry {
 public:
  // Lives until the process ends, so that windows can be destroyed from static
  // destructors.
  static WindowRegistry& Instance();

  // Adds the window and links it into its parent's children; null when the
  // parent is given but designates nothing.
  HWND Add(WindowData data);
  // Removes the window alone (children are the caller's) and unlinks it from
  // its parent.
  bool Remove(HWND window);
  bool Contains(HWND window) const;
  // Runs `access` on the window's data under the registry's lock; false when
  // the handle designates nothing. `access` must not call into windows.
  bool With(HWND window, const std::function<void(WindowData&)>& access);
  std::optional<WindowData> Copy(HWND window) const;
  // Every window, in creation order.
  std::vector<HWND> All() const;
  size_t Count() const;

  HFONT AddFont(DialogFont font);
  void RemoveFont(HFONT font);
  std::optional<DialogFont> FindFont(HFONT font) const;

 private:
  static std::uint64_t Key(const void* handle) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(handle)); }

  mutable std::mutex mutex_;
  std::uint64_t last_handle_ = 0;
  std::map<std::uint64_t, WindowData> windows_;
  std::map<std::uint64_t, DialogFont> fonts_;
};

}  // namespace win32

#endif
