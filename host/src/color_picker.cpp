// The colour picker's dialog. It belongs to the swatch's drag: it shows the
// swatch's colour, turns its sliders' moves into the drag's changes and its
// buttons into the drag's end, all through SwatchPerson, as a person's
// actions on the swatch.
#include "color_picker.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "host/colorpicker.h"
#include "host/colorswatch_control.h"
#include "host_module.h"
#include "swatch_states.h"

namespace host {
namespace {

struct Channel {
  int slider;
  int value;
};
constexpr Channel kChannels[] = {{IDC_COLOR_PICKER_RED, IDC_COLOR_PICKER_RED_VALUE},
                                 {IDC_COLOR_PICKER_GREEN, IDC_COLOR_PICKER_GREEN_VALUE},
                                 {IDC_COLOR_PICKER_BLUE, IDC_COLOR_PICKER_BLUE_VALUE}};

BYTE ChannelOf(COLORREF c, int channel) { return BYTE(c >> (8 * channel)); }

HWND SwatchOf(HWND picker) { return reinterpret_cast<HWND>(GetWindowLongPtrA(picker, DWLP_USER)); }

LRESULT SendToItem(HWND picker, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageA(GetDlgItem(picker, id), message, wParam, lParam);
}

COLORREF SlidersColor(HWND picker) {
  COLORREF c = 0;
  for (int i = 0; i < 3; ++i) c |= COLORREF(BYTE(SendToItem(picker, kChannels[i].slider, TBM_GETPOS))) << (8 * i);
  return c;
}

void Initialise(HWND picker, HWND swatch) {
  SetWindowLongPtrA(picker, DWLP_USER, reinterpret_cast<LONG_PTR>(swatch));
  for (const Channel& channel : kChannels) SendToItem(picker, channel.slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 255));
  const std::optional<SwatchView> view = DescribeSwatch(swatch);
  if (!view) return;
  if (!view->title.empty()) SetWindowTextA(picker, view->title.c_str());
  ShowInColorPicker(picker, view->color);
}

// A slider moved, by the mouse or a key, while tracking or at its end: the
// swatch is dragged to the sliders' colour when that is new to it.
void FollowSliders(HWND picker) {
  const HWND swatch = SwatchOf(picker);
  const std::optional<SwatchView> view = DescribeSwatch(swatch);
  const COLORREF c = SlidersColor(picker);
  if (!view || view->color == c) return;
  if (!SwatchPerson::Drag(swatch, c)) ShowInColorPicker(picker, view->color);
}

// Whether the picker was still the drag's, which it no longer is.
bool Detach(HWND swatch, HWND picker) {
  bool attached = false;
  States().With(swatch, [&](SwatchState& s) {
    attached = s.picker == picker;
    if (attached) s.picker = nullptr;
  });
  return attached;
}

INT_PTR CALLBACK PickerProc(HWND picker, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Initialise(picker, reinterpret_cast<HWND>(lParam)); return TRUE;
    case WM_HSCROLL: FollowSliders(picker); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      SwatchPerson::Release(SwatchOf(picker), LOWORD(wParam) == IDOK);
      return TRUE;
    case WM_DESTROY:  // ended by neither OK nor Cancel
      if (Detach(SwatchOf(picker), picker)) SwatchPerson::Release(SwatchOf(picker), false);
      return FALSE;
    default: return FALSE;
  }
}

void PlaceBelow(HWND picker, HWND swatch) {
  RECT r{};
  GetWindowRect(swatch, &r);
  SetWindowPos(picker, nullptr, r.left, r.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The swatch, a child, stands for its top-level window as the owner.
HWND CreateColorPicker(HWND swatch) {
  HWND picker = CreateDialogParamA(HostModule(), MAKEINTRESOURCEA(IDD_COLOR_PICKER), swatch, PickerProc,
                                   reinterpret_cast<LPARAM>(swatch));
  if (!picker) return nullptr;
  PlaceBelow(picker, swatch);
  ShowWindow(picker, SW_SHOW);
  return picker;
}

void ShowInColorPicker(HWND picker, COLORREF c) {
  for (int i = 0; i < 3; ++i) {
    SendToItem(picker, kChannels[i].slider, TBM_SETPOS, TRUE, ChannelOf(c, i));
    SetDlgItemTextA(picker, kChannels[i].value, std::to_string(ChannelOf(c, i)).c_str());
  }
  ShowOnSwatch(GetDlgItem(picker, IDC_COLOR_PICKER_SAMPLE), c);
}

void RaiseColorPicker(HWND swatch) {
  if (HWND picker = ColorPickerOf(swatch)) SetWindowPos(picker, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND ColorPickerOf(HWND swatch) {
  HWND picker = nullptr;
  States().With(swatch, [&](SwatchState& s) { picker = s.picker; });
  return picker;
}

HWND CurrentColorPicker() {
  for (HWND swatch : PressedSwatches()) {
    if (HWND picker = ColorPickerOf(swatch)) return picker;
  }
  return nullptr;
}

bool IsColorPickerMessage(MSG* msg) {
  HWND picker = CurrentColorPicker();
  return picker && IsDialogMessageA(picker, msg);
}

}  // namespace host
