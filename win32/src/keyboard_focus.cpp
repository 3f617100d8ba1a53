// Keyboard focus: SetFocus tells the window that loses it (WM_KILLFOCUS, with
// the window that gains it) and then the one that gains it (WM_SETFOCUS, with
// the one that lost it). Keys themselves are not routed: a program's
// keyboard on this platform is the messages sent to its windows.
#include "keyboard_focus.h"

#include "errors.h"
#include "window_registry.h"
#include "window_slot.h"

namespace win32 {
namespace {

WindowSlot focus;

HWND Focused() { return focus.Get(); }

bool IsSelfOrDescendant(HWND ancestor, HWND window) {
  while (window) {
    if (window == ancestor) return true;
    HWND parent = nullptr;
    WindowRegistry::Instance().With(window, [&](WindowData& d) { parent = d.parent; });
    window = parent;
  }
  return false;
}

void Move(HWND to) {
  const HWND previous = focus.Exchange(to);
  if (previous == to) return;
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
  if (to && WindowExists(to) && Focused() == to) SendMessageA(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

}  // namespace

void MoveFocusOutOf(HWND window) {
  const HWND current = Focused();
  if (!current || !IsSelfOrDescendant(window, current)) return;
  HWND parent = nullptr;
  WindowRegistry::Instance().With(window, [&](WindowData& d) { parent = d.parent; });
  Move(parent);
}

}  // namespace win32

// A handle that designates no window fails with ERROR_INVALID_WINDOW_HANDLE
// and leaves the focus where it is; a null one takes the focus from every
// window. Setting it on the window that has it sends nothing.
HWND WINAPI SetFocus(HWND window) {
  if (window && !win32::WindowExists(window)) return win32::Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  const HWND previous = win32::Focused();
  if (previous == window) return previous;
  win32::Move(window);
  return previous;
}

HWND WINAPI GetFocus(void) { return win32::Focused(); }
