// What the dialog class does with the messages that a dialog procedure leaves:
// WM_CLOSE posts a click of the Cancel button (WM_COMMAND IDCANCEL with the
// button's window, null when there is none) and leaves the dialog, which is
// its procedure's to end; DM_GETDEFID names the default push button, IDOK
// when no button is one. Everything else goes to DefWindowProcA.
#include <win32/text.h>

#include "system_classes.h"

namespace win32 {
namespace {

bool IsDefaultPushButton(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  return EqualsIgnoringCase(std::string_view(name), "Button") &&
         (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

LRESULT DefaultButtonId(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsDefaultPushButton(child)) return MAKELONG(GetDlgCtrlID(child), DC_HASDEFID);
  }
  return MAKELONG(IDOK, DC_HASDEFID);
}

}  // namespace

LRESULT DefaultDialogProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case DM_GETDEFID: return DefaultButtonId(dialog);
    default: return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

}  // namespace win32
