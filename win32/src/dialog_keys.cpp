// IsDialogMessageA, for the keys that a dialog gives a meaning of its own:
// Escape clicks Cancel (WM_COMMAND IDCANCEL, with the button or null) and
// Enter the default push button (the one DM_GETDEFID names, unless it is
// disabled), unless the window the key is for asks for every key
// (DLGC_WANTALLKEYS). Every other message for the dialog's windows is
// dispatched as it is: keyboard focus, and with it Tab and the arrows between
// controls, is not modelled, nor are characters made from keys.
#include "system_classes.h"

namespace win32 {
namespace {

bool IsWithin(HWND dialog, HWND window) {
  while (window && window != dialog) {
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return false;
    window = GetParent(window);
  }
  return window == dialog;
}

bool IsEnabled(HWND window) { return !(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED); }

void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Whether the dialog took the key itself.
bool TakeKey(HWND dialog, MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN)) return false;
  const LRESULT wanted = SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (wanted & DLGC_WANTALLKEYS) return false;
  if (msg.wParam == VK_ESCAPE) {
    Click(dialog, IDCANCEL);
    return true;
  }
  const LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  const int id = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
  HWND button = GetDlgItem(dialog, id);
  if (!button || IsEnabled(button)) Click(dialog, id);
  return true;
}

}  // namespace
}  // namespace win32

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog) || !win32::IsWithin(dialog, msg->hwnd)) return FALSE;
  if (!win32::TakeKey(dialog, *msg)) DispatchMessageA(msg);
  return TRUE;
}
