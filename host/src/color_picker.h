// libhost's side of its colour picker (host/colorpicker.h): what the swatch
// and a person's actions on it call.
#ifndef TRIHUE_HOST_SRC_COLOR_PICKER_H
#define TRIHUE_HOST_SRC_COLOR_PICKER_H

#include <windows.h>

namespace host {

// Makes and shows the picker of a pressed swatch; null when the dialog
// cannot be made.
HWND CreateColorPicker(HWND swatch);
// Shows c in the picker's sliders, numbers and sample, sending nothing.
void ShowInColorPicker(HWND picker, COLORREF c);
// Brings the swatch's open picker, if any, to the top.
void RaiseColorPicker(HWND swatch);

}  // namespace host

#endif
