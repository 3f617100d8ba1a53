// What each spinner and custom edit window holds, and the ways between a
// spinner and its linked field: a value shown in the field, text entered into
// the field given to the spinner.
#ifndef TRIHUE_HOST_SRC_ENTRY_STATES_H
#define TRIHUE_HOST_SRC_ENTRY_STATES_H

#include <windows.h>

#include <string>

#include "control_states.h"
#include "host/custom_edit_control.h"
#include "host/spinner_control.h"

namespace host {

struct SpinnerState {
  SpinnerView view;
  float valueAtPress = 0;  // shown again when a drag is cancelled
  SpinnerArrow arrow = SpinnerArrow::kUp;
  // A press of the mouse: where it was, and whether it has become a drag.
  bool byMouse = false;
  int pressY = 0;
  bool dragging = false;
};

struct EditState {
  CustomEditView view;
  std::string textAtFocus;  // shown again on Escape
  bool allSelected = false;  // what is typed replaces the text
  bool typed = false;        // since the field took the keyboard or entered
  HFONT font = nullptr;
};

inline ControlStates<SpinnerState>& Spinners() { return ControlStates<SpinnerState>::Instance(); }
inline ControlStates<EditState>& Edits() { return ControlStates<EditState>::Instance(); }

// The value as a field shows it: a whole number, or six significant digits.
std::string SpinnerValueText(float v, bool integer);
// Makes v the spinner's value, held within its limits and rounded for a
// whole-number spinner, and shows it in the linked field; true when the value
// changed. A NaN changes nothing.
bool SetSpinnerValue(HWND control, float v);
// Sends the parent one of the spinner notifications, from the control.
void NotifySpinnerParent(HWND control, UINT code, WORD high);
// Takes text entered into the spinner's field: true, and kSpinnerValueChanged
// sent, when it is a number (held within the limits).
bool EnterIntoSpinner(HWND control, const std::string& text);

// Shows `text` in the field, which keeps the keyboard's selection as it is.
void ShowEditText(HWND control, const std::string& text);

// Registers the two window classes; later calls do nothing.
void RegisterSpinnerClass();
void RegisterCustomEditClass();
// Registers every custom control's class: what InitCustomControls does for a
// plug-in, and libhost's own pages do before they are made.
void RegisterCustomControlClasses();

}  // namespace host

#endif
