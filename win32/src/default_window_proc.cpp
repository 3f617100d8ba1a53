// DefWindowProcA: what a window does with a message its procedure leaves.
#include <windows.h>
#include <win32/text.h>

#include "errors.h"
#include "window_registry.h"

namespace win32 {
namespace {

WindowRegistry& Registry() { return WindowRegistry::Instance(); }

LRESULT SetText(HWND window, const char* text) {
  return Registry().With(window, [&](WindowData& d) { d.text = text ? text : ""; });
}

LRESULT CopyText(HWND window, char* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  buffer[0] = '\0';
  std::size_t copied = 0;
  Registry().With(window, [&](WindowData& d) { copied = CopyCutToFit(d.text, buffer, capacity); });
  return LRESULT(copied);
}

LRESULT TextLength(HWND window) {
  std::size_t length = 0;
  Registry().With(window, [&](WindowData& d) { length = d.text.size(); });
  return LRESULT(length);
}

// The class's background brush fills the area; 0 when the class has none.
LRESULT EraseBackground(HWND window, HDC dc) {
  HBRUSH background = nullptr;
  Registry().With(window, [&](WindowData& d) { background = d.window_class->background; });
  RECT client{};
  if (!background || !GetClientRect(window, &client)) return 0;
  FillRect(dc, &client, background);
  return 1;
}

// WM_MOVE with the client area's new place in the parent, WM_SIZE with its
// new size, each only when that changed.
void ReportPlacement(HWND window, const WINDOWPOS& pos) {
  if (!(pos.flags & SWP_NOMOVE)) SendMessageA(window, WM_MOVE, 0, MAKELPARAM(pos.x, pos.y));
  if (!(pos.flags & SWP_NOSIZE)) SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(pos.cx, pos.cy));
}

}  // namespace
}  // namespace win32

// 0 and ERROR_INVALID_WINDOW_HANDLE for a handle that designates no window.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!win32::WindowExists(window)) return win32::Fail<LRESULT>(ERROR_INVALID_WINDOW_HANDLE);
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create && create->lpszName) win32::SetText(window, create->lpszName);
      return TRUE;
    }
    case WM_SETTEXT: return win32::SetText(window, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return win32::CopyText(window, reinterpret_cast<char*>(lParam), std::size_t(wParam));
    case WM_GETTEXTLENGTH: return win32::TextLength(window);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (BeginPaint(window, &paint)) EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return win32::EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_WINDOWPOSCHANGED:
      if (lParam) win32::ReportPlacement(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    default: return 0;
  }
}
