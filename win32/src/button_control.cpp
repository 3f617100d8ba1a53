// The push button: a press takes the mouse capture; a release over the button
// while the press holds makes a click, which the button reports to its parent
// as WM_COMMAND with BN_CLICKED. It is the platform's input that passes a
// disabled window by; a press sent straight to a disabled button is a press,
// as on Wine.
#include "system_classes.h"

namespace win32 {
namespace {

constexpr int kPressedOffset = 0;

bool IsPressed(HWND button) { return GetWindowLongPtrA(button, kPressedOffset) != 0; }
void SetPressed(HWND button, bool pressed) { SetWindowLongPtrA(button, kPressedOffset, pressed ? 1 : 0); }

bool IsOver(HWND button, LPARAM lParam) {
  RECT client{};
  GetClientRect(button, &client);
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void Press(HWND button) {
  SetPressed(button, true);
  SetCapture(button);
}

void Release(HWND button, LPARAM lParam) {
  const bool clicked = IsPressed(button) && IsOver(button, lParam);
  SetPressed(button, false);
  if (GetCapture() == button) ReleaseCapture();
  if (clicked) {
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: Press(window); return 0;
    case WM_LBUTTONUP: Release(window, lParam); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window) SetPressed(window, false);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace win32
