// The focus is kept by a subclass of the window (comctl32's), which sees
// WM_ACTIVATE before the window's own procedure does.
#include "platform/window_activation.h"

#include <commctrl.h>

#include <string>

#include "text/errors.h"

namespace texhost {
namespace {

constexpr UINT_PTR kFocusKeeper = 1;

struct KeptFocus {
  HWND control = nullptr;
};

bool CanTakeFocus(HWND window, HWND control) {
  return control && IsChild(window, control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

LRESULT CALLBACK KeepFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* kept = reinterpret_cast<KeptFocus*>(data);
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        kept->control = focus && IsChild(window, focus) ? focus : nullptr;
      } else if (!HIWORD(wParam) && CanTakeFocus(window, kept->control)) {
        SetFocus(kept->control);
        return 0;  // in place of DefWindowProc's focus on the window itself
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, KeepFocus, kFocusKeeper);
      delete kept;
      break;
    default: break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void KeepFocusAcrossActivation(HWND window, const char* what) {
  auto* kept = new KeptFocus;
  if (!SetWindowSubclass(window, KeepFocus, kFocusKeeper, reinterpret_cast<DWORD_PTR>(kept))) {
    delete kept;
    throw CommandError(std::string("the ") + what + " cannot keep its focus (error " + std::to_string(GetLastError()) +
                       ")");
  }
}

// The system notes which window that `window` owns was active last.
void RegainActivation(HWND window) {
  if (GetActiveWindow() || !IsWindowVisible(window)) return;
  HWND last = GetLastActivePopup(window);
  if (!last || !IsWindowVisible(last) || !IsWindowEnabled(last)) last = window;
  SetActiveWindow(last);
  RedrawWindow(last, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace texhost
