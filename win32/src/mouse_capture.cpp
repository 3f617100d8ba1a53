// Mouse capture: one window at a time has it. The window that loses it hears
// WM_CAPTURECHANGED with the window that takes it (or null). A captured
// window that is destroyed simply has it no more.
#include <windows.h>

#include "errors.h"
#include "window_registry.h"
#include "window_slot.h"

namespace {

win32::WindowSlot capture;

}  // namespace

// ERROR_INVALID_HANDLE for a handle that designates no window, as on Wine.
HWND WINAPI SetCapture(HWND window) {
  if (!win32::WindowExists(window)) return win32::Fail<HWND>(ERROR_INVALID_HANDLE);
  const HWND previous = capture.Exchange(window);
  if (previous && previous != window) SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL WINAPI ReleaseCapture(void) {
  if (const HWND previous = capture.Exchange(nullptr)) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture(void) { return capture.Get(); }
