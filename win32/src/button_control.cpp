// The button: a press takes the mouse capture; a release over the button
// while the press holds makes a click, which the button reports to its parent
// as WM_COMMAND with BN_CLICKED. It is the platform's input that passes a
// disabled window by; a press sent straight to a disabled button is a press,
// as on Wine.
//
// Check boxes and radio buttons keep a check state (BM_GETCHECK, BM_SETCHECK).
// A click turns an automatic check box over, and checks an automatic radio
// button while every other automatic radio button of its group (the siblings
// from the last one with WS_GROUP up to the next) loses its check.
#include "system_classes.h"

namespace win32 {
namespace {

// The button's state in its extra bytes: the check state and whether a press
// is under way.
constexpr int kStateOffset = 0;
constexpr LONG_PTR kCheckMask = 0x3;
constexpr LONG_PTR kPressedFlag = 0x4;

LONG_PTR StateOf(HWND button) { return GetWindowLongPtrA(button, kStateOffset); }
void SetState(HWND button, LONG_PTR state) { SetWindowLongPtrA(button, kStateOffset, state); }

bool IsPressed(HWND button) { return (StateOf(button) & kPressedFlag) != 0; }
void SetPressed(HWND button, bool pressed) {
  SetState(button, (StateOf(button) & ~kPressedFlag) | (pressed ? kPressedFlag : 0));
}

DWORD TypeOf(HWND button) { return DWORD(GetWindowLongA(button, GWL_STYLE)) & BS_TYPEMASK; }

bool TakesChecks(HWND button) {
  const DWORD type = TypeOf(button);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void SetCheck(HWND button, WPARAM check) {
  if (!TakesChecks(button)) return;
  const LONG_PTR state = StateOf(button);
  if ((state & kCheckMask) == LONG_PTR(check & kCheckMask)) return;
  SetState(button, (state & ~kCheckMask) | LONG_PTR(check & kCheckMask));
  InvalidateRect(button, nullptr, TRUE);
}

bool StartsGroup(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_GROUP) != 0; }

// The other automatic radio buttons of the button's group lose their check.
void UncheckGroup(HWND button) {
  HWND first = button;
  while (!StartsGroup(first)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != first && StartsGroup(sibling)) break;
    if (sibling != button && TypeOf(sibling) == BS_AUTORADIOBUTTON) SetCheck(sibling, BST_UNCHECKED);
  }
}

void ApplyClick(HWND button) {
  switch (TypeOf(button)) {
    case BS_AUTOCHECKBOX: SetCheck(button, (StateOf(button) & kCheckMask) ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTORADIOBUTTON:
      SetCheck(button, BST_CHECKED);
      UncheckGroup(button);
      break;
    default: break;
  }
}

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
    ApplyClick(button);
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
    case BM_GETCHECK: return TakesChecks(window) ? StateOf(window) & kCheckMask : BST_UNCHECKED;
    case BM_SETCHECK: SetCheck(window, wParam); return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace win32
