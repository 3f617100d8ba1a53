// The registry behind HWND values. Handles are numbers handed out once each,
// in creation order, and never again: a handle kept after its window is
// destroyed (or one that was never handed out) designates nothing.
//
// Windows form the platform's tree: a child window lies in its parent's client
// area, a top-level window on the screen, and each list of siblings is kept in
// z-order, top first. New children go to the bottom, so that they follow in
// creation order (a dialog's controls in template order); new top-level
// windows go to the top. The registry is locked only while it is read or
// changed, never while a procedure runs.
#ifndef TRIHUE_WIN32_SRC_WINDOW_REGISTRY_H
#define TRIHUE_WIN32_SRC_WINDOW_REGISTRY_H

#include <windows.h>
#include <win32/dialog_template.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "dialog_units.h"
#include "window_classes.h"

namespace win32 {

// What is left to paint: the bounds of the update region, in client
// coordinates, and whether its background is to be erased first.
struct UpdateRegion {
  bool pending = false;
  bool erase = false;
  RECT bounds{};
};

struct WindowData {
  HWND parent = nullptr;  // of a child window
  HWND owner = nullptr;   // of a top-level window
  std::vector<HWND> children;  // z-order, top first
  ClassPtr window_class;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD ex_style = 0;
  int id = 0;
  RECT rect{};  // in the parent's client area, or on the screen
  LONG_PTR user_data = 0;
  std::vector<std::uint8_t> extra;  // the class's cbWndExtra bytes
  UpdateRegion update;
  HFONT font = nullptr;  // a dialog's font, which the dialog owns
  std::optional<DialogBaseUnits> dialog_units;  // a dialog's
  bool destroying = false;
  DWORD thread = 0;  // the thread that made it, whose queue takes what is posted to it
};

class WindowRegistry {
 public:
  // Lives until the process ends, so that windows can be destroyed from static
  // destructors.
  static WindowRegistry& Instance();

  // Adds the window at the bottom of its parent's children or at the top of
  // the top-level windows; null when a parent or owner is given but
  // designates nothing.
  HWND Add(WindowData data);
  // Removes the window alone (children are the caller's) and unlinks it.
  bool Remove(HWND window);
  bool Contains(HWND window) const;
  // Runs `access` on the window's data under the registry's lock; false when
  // the handle designates nothing. `access` must not call into windows.
  bool With(HWND window, const std::function<void(WindowData&)>& access);
  std::optional<WindowData> Copy(HWND window) const;
  // Every window, in creation order.
  std::vector<HWND> All() const;
  size_t CountOfClass(const WindowClass* windowClass) const;

  // The sibling that GetWindow's GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT or
  // GW_HWNDPREV names (the first and last may be the window itself); null
  // for none, or for a handle that designates nothing.
  HWND Sibling(HWND window, UINT relation) const;
  std::vector<HWND> TopLevelWindows() const;
  // The window's children, each followed by its own descendants.
  std::vector<HWND> Descendants(HWND window) const;
  // Moves the window among its siblings: to the top, to the bottom, or just
  // below `after`. False when `after` is no sibling.
  bool PlaceInZOrder(HWND window, HWND after);

  // Whether the window and every ancestor have WS_VISIBLE.
  bool IsVisible(HWND window) const;
  // Where the window's client area starts on the screen.
  std::optional<POINT> ScreenOrigin(HWND window) const;
  // The part of the client area that the ancestors' client areas do not cut
  // off, in client coordinates (empty when nothing is left).
  std::optional<RECT> UnclippedClientArea(HWND window) const;

  HFONT AddFont(DialogFont font);
  void RemoveFont(HFONT font);
  std::optional<DialogFont> FindFont(HFONT font) const;

 private:
  static std::uint64_t Key(const void* handle) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(handle)); }
  static HWND Handle(std::uint64_t key) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(key)); }
  const WindowData* Find(HWND window) const;
  // The list that holds the window among its siblings, or null; const for a
  // const registry.
  template <class Registry>
  static auto* SiblingListOf(Registry& registry, HWND window);

  mutable std::mutex mutex_;
  // Far from 0 and 1, which stand for HWND_TOP and HWND_BOTTOM.
  std::uint64_t last_handle_ = 0x10000;
  // Looked up at every call on a window; hashed, since a panel's controls are walked one handle at a time.
  std::unordered_map<std::uint64_t, WindowData> windows_;
  std::vector<HWND> top_level_;  // z-order, top first
  std::map<std::uint64_t, DialogFont> fonts_;
};

// Whether the handle designates a window; unlike IsWindow, it never touches
// the last error, so libwin32's calls use it for their own checks.
inline bool WindowExists(HWND window) { return window && WindowRegistry::Instance().Contains(window); }

}  // namespace win32

#endif
