// Where windows are: window rectangles on the screen, client rectangles, and
// points mapped between windows. Windows have no non-client area here, so a
// window's client area is the whole window.
#include <windows.h>

#include <optional>

#include "errors.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

// The screen position of the window's client area; (0, 0) for the screen
// itself (a null window).
std::optional<POINT> OriginOf(HWND window) {
  if (!window) return POINT{0, 0};
  return Registry().ScreenOrigin(window);
}

std::optional<RECT> RectOf(HWND window) {
  std::optional<RECT> rect;
  Registry().With(window, [&](WindowData& d) { rect = d.rect; });
  return rect;
}

BOOL Offset(HWND window, LPPOINT point, int sign) {
  const std::optional<POINT> origin = OriginOf(window);
  if (!window || !origin) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (!point) return Fail(ERROR_INVALID_PARAMETER);
  point->x += sign * origin->x;
  point->y += sign * origin->y;
  return TRUE;
}

}  // namespace
}  // namespace win32

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
  const std::optional<RECT> own = win32::RectOf(window);
  const std::optional<POINT> origin = win32::OriginOf(window);
  if (!own || !origin) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (!rect) return win32::Fail(ERROR_INVALID_PARAMETER);
  *rect = RECT{origin->x, origin->y, origin->x + own->right - own->left, origin->y + own->bottom - own->top};
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
  const std::optional<RECT> own = win32::RectOf(window);
  if (!own) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (!rect) return win32::Fail(ERROR_INVALID_PARAMETER);
  *rect = RECT{0, 0, own->right - own->left, own->bottom - own->top};
  return TRUE;
}

// From one window's client coordinates to another's (a null window is the
// screen). The low word of the result is what was added to each x, the high
// word what was added to each y; 0 on failure.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  const std::optional<POINT> source = win32::OriginOf(from);
  const std::optional<POINT> target = win32::OriginOf(to);
  if (!source || !target) return win32::Fail(ERROR_INVALID_WINDOW_HANDLE);
  const LONG dx = source->x - target->x, dy = source->y - target->y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) { return win32::Offset(window, point, 1); }

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) { return win32::Offset(window, point, -1); }
