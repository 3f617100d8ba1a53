// The dialog class's procedure, the platform's default dialog processing:
// the dialog procedure (DWLP_DLGPROC) answers first; TRUE means handled, and
// the message's result is then what the procedure left at DWLP_MSGRESULT,
// except for the few messages whose result is the procedure's answer itself.
// FALSE leaves the message to the dialog class's own processing.
#include "system_classes.h"
#include "window_registry.h"

namespace win32 {
namespace {

bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON: return true;
    default: return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
  }
}

}  // namespace

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(window, DWLP_DLGPROC));
  if (procedure) {
    SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
    const INT_PTR handled = procedure(window, message, wParam, lParam);
    if (!win32::WindowExists(window)) return handled;
    if (handled) return AnswersDirectly(message) ? handled : GetWindowLongPtrA(window, DWLP_MSGRESULT);
  }
  return DefaultDialogProcessing(window, message, wParam, lParam);
}

}  // namespace win32
