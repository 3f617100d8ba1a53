// Invalidating, the update region, BeginPaint and EndPaint, and the device
// contexts of windows.
#include <windows.h>

#include "errors.h"
#include "gdi_objects.h"
#include "update_regions.h"
#include "window_registry.h"

namespace win32 {
namespace {

GdiObjects& Objects() { return GdiObjects::Instance(); }

HDC AddContext(HWND window, bool paint) { return static_cast<HDC>(Objects().Add(DeviceContext{window, paint})); }

// Ends the context if it is `window`'s and of the kind asked for.
bool RemoveContext(HWND window, HDC dc, bool paint) {
  bool matches = false;
  Objects().Read<DeviceContext>(dc, [&](const DeviceContext& c) { matches = c.window == window && c.paint == paint; });
  return matches && Objects().Remove(dc);
}

}  // namespace
}  // namespace win32

// A null window invalidates every top-level window, and what lies in them.
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    for (HWND each : win32::WindowRegistry::Instance().TopLevelWindows()) win32::Invalidate(each, nullptr, erase);
    return TRUE;
  }
  if (!win32::WindowExists(window)) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  win32::Invalidate(window, rect, erase);
  return TRUE;
}

// With `erase`, a background still to be erased is erased now.
BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  std::optional<win32::WindowData> data = win32::WindowRegistry::Instance().Copy(window);
  if (!data) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (rect) *rect = data->update.pending ? data->update.bounds : RECT{};
  if (!data->update.pending) return FALSE;
  if (erase && data->update.erase) {
    win32::WindowRegistry::Instance().With(window, [](win32::WindowData& d) { d.update.erase = false; });
    HDC dc = GetDC(window);
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(window, dc);
  }
  return TRUE;
}

// Validates the whole window, then has its background erased if the update
// region asked for that: fErase tells the procedure whether it must still
// erase (WM_ERASEBKGND answered 0).
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (!win32::WindowExists(window)) return win32::Fail<HDC>(ERROR_INVALID_WINDOW_HANDLE);
  if (!paint) return win32::Fail<HDC>(ERROR_INVALID_PARAMETER);
  const win32::UpdateRegion update = win32::TakeUpdate(window);
  const HDC dc = win32::AddContext(window, true);
  const bool erased = update.erase && SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
  *paint = PAINTSTRUCT{dc, update.erase && !erased, update.pending ? update.bounds : RECT{}, FALSE, FALSE, {}};
  return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint) win32::RemoveContext(window, paint->hdc, true);
  return TRUE;
}

// The client area's context, or the screen's for a null window.
HDC WINAPI GetDC(HWND window) {
  if (window && !win32::WindowExists(window)) return win32::Fail<HDC>(ERROR_INVALID_WINDOW_HANDLE);
  return win32::AddContext(window, false);
}

int WINAPI ReleaseDC(HWND window, HDC dc) { return win32::RemoveContext(window, dc, false) ? 1 : 0; }
