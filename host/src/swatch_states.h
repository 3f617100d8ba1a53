// What each colour swatch window holds, and the two things every change to it
// goes through: showing a colour and telling the parent.
#ifndef TRIHUE_HOST_SRC_SWATCH_STATES_H
#define TRIHUE_HOST_SRC_SWATCH_STATES_H

#include <windows.h>

#include <vector>

#include "control_states.h"
#include "host/colorswatch_control.h"

namespace host {

struct SwatchState {
  SwatchView view;
  COLORREF colorAtPress = 0;  // shown again when a drag is cancelled
  HWND picker = nullptr;      // the colour picker of the drag under way
};

// The state of every swatch window, made at WM_CREATE and dropped at WM_DESTROY.
using SwatchStates = ControlStates<SwatchState>;
inline SwatchStates& States() { return SwatchStates::Instance(); }
// The swatches whose drag is under way.
inline std::vector<HWND> PressedSwatches() {
  return States().Where([](const SwatchState& s) { return s.view.pressed; });
}

// Shows c in the swatch, and in its open picker; the previous colour.
COLORREF ShowOnSwatch(HWND control, COLORREF c);
// Sends the parent one of the swatch notifications, from the control.
void NotifySwatchParent(HWND control, UINT code, WORD high);

}  // namespace host

#endif
