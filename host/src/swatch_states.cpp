/*
 * Puts a new colour into a swatch's stored state, repaints the swatch and its open picker to
 * match, and sends the parent window the swatch's notifications.
 */
#include "swatch_states.h"

#include "color_picker.h"

namespace host {

COLORREF ShowOnSwatch(HWND control, COLORREF c) {
  COLORREF previous = 0;
  HWND picker = nullptr;
  States().With(control, [&](SwatchState& s) {
    previous = s.view.color;
    s.view.color = c;
    picker = s.picker;
  });
  // The windows are touched only after With returns, using the values copied out of the state.
  InvalidateRect(control, nullptr, FALSE);
  if (picker) ShowInColorPicker(picker, c);
  return previous;
}

void NotifySwatchParent(HWND control, UINT code, WORD high) {
  SendMessageA(GetParent(control), code, MAKEWPARAM(GetDlgCtrlID(control), high), reinterpret_cast<LPARAM>(control));
}

}  // namespace host
