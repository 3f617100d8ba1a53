// The window tree as the platform walks it: GetWindow's relations and
// EnumChildWindows.
#include <windows.h>

#include <algorithm>

#include "errors.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

// The first visible, enabled pop-up window that `owner` owns, in z-order, or
// the owner itself.
HWND EnabledPopup(HWND owner) {
  for (HWND window : Registry().TopLevelWindows()) {
    bool found = false;
    Registry().With(window, [&](WindowData& d) {
      found = d.owner == owner && (d.style & WS_POPUP) && (d.style & WS_VISIBLE) && !(d.style & WS_DISABLED);
    });
    if (found) return window;
  }
  return owner;
}

}  // namespace
}  // namespace win32

HWND WINAPI GetWindow(HWND window, UINT relation) {
  HWND child = nullptr;
  HWND owner = nullptr;
  if (!win32::Registry().With(window, [&](win32::WindowData& d) {
        child = d.children.empty() ? nullptr : d.children.front();
        owner = d.owner;
      })) {
    return win32::Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  }
  switch (relation) {
    case GW_CHILD: return child;
    case GW_OWNER: return owner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: return win32::Registry().Sibling(window, relation);
    case GW_ENABLEDPOPUP: return win32::EnabledPopup(window);
    default: return win32::Fail<HWND>(ERROR_INVALID_PARAMETER);
  }
}

// Every descendant, each child followed by its own children, as they were
// when the call began: a window destroyed meanwhile is passed over, one made
// meanwhile is not visited. A null parent stands for the screen, whose
// children are the top-level windows.
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
  if (!callback) return FALSE;
  if (parent && !win32::WindowExists(parent)) return FALSE;  // with the last error as it was, as on Wine
  const std::vector<HWND> windows = parent ? win32::Registry().Descendants(parent) : win32::Registry().TopLevelWindows();
  for (HWND window : windows) {
    if (win32::WindowExists(window) && !callback(window, lParam)) break;
  }
  return TRUE;
}
