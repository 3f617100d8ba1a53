// Mouse capture: one window at a time has it. The window that loses it hears
// WM_CAPTURECHANGED with the window that takes it (or null). A captured
// window that is destroyed simply has it no more.
#include <windows.h>

#include <mutex>
#include <utility>

#include "errors.h"
#include "window_registry.h"

namespace {

std::mutex captureMutex;
HWND captured = nullptr;

HWND Exchange(HWND window) {
  std::lock_guard lock(captureMutex);
  HWND previous = std::exchange(captured, window);
  return win32::WindowExists(previous) ? previous : nullptr;
}

}  // namespace

// ERROR_INVALID_HANDLE for a handle that designates no window, as on Wine.
HWND WINAPI SetCapture(HWND window) {
  if (!win32::WindowExists(window)) return win32::Fail<HWND>(ERROR_INVALID_HANDLE);
  const HWND previous = Exchange(window);
  if (previous && previous != window) SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL WINAPI ReleaseCapture(void) {
  if (const HWND previous = Exchange(nullptr)) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture(void) {
  std::lock_guard lock(captureMutex);
  return win32::WindowExists(captured) ? captured : nullptr;
}
