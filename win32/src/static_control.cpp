// The static control: text, or with SS_BITMAP a picture. A bitmap static
// loads its bitmap, named by its window text ("#n" for a resource number),
// from its window's instance when it is created, and takes the bitmap's size
// unless SS_CENTERIMAGE or SS_REALSIZECONTROL says otherwise; it ends the
// bitmap it loaded when it ends.
#include "system_classes.h"

namespace win32 {
namespace {

constexpr int kImageOffset = 0;
constexpr int kOwnImageOffset = sizeof(HANDLE);

bool IsBitmapStyle(DWORD style) { return (style & SS_TYPEMASK) == SS_BITMAP; }

void LoadOwnBitmap(HWND window, const CREATESTRUCTA& create) {
  if (!IsBitmapStyle(DWORD(create.style)) || !create.lpszName || !*create.lpszName) return;
  const HBITMAP bitmap = LoadBitmapA(create.hInstance, create.lpszName);
  if (!bitmap) return;
  SetWindowLongPtrA(window, kImageOffset, reinterpret_cast<LONG_PTR>(bitmap));
  SetWindowLongPtrA(window, kOwnImageOffset, reinterpret_cast<LONG_PTR>(bitmap));
  BITMAP size{};
  if (!(create.style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) && GetObjectA(bitmap, sizeof size, &size)) {
    SetWindowPos(window, nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LRESULT ImageOf(HWND window, WPARAM type) {
  if (type != IMAGE_BITMAP || !IsBitmapStyle(DWORD(GetWindowLongA(window, GWL_STYLE)))) return 0;
  return GetWindowLongPtrA(window, kImageOffset);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: LoadOwnBitmap(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case STM_GETIMAGE: return ImageOf(window, wParam);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      if (const LONG_PTR own = GetWindowLongPtrA(window, kOwnImageOffset)) DeleteObject(reinterpret_cast<HGDIOBJ>(own));
      return DefWindowProcA(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace win32
