// The host's spinner control ("SpinnerControl" window class): up and down
// arrows beside an edit field that show a number and change it; and the
// interface through which a dialog drives one. The field is a custom edit
// control (host/custom_edit.h) linked to the spinner.
//
// What a spinner tells its parent (host/notifications.h), with LOWORD(wParam)
// its ID and lParam its window: kSpinnerButtonDown when an arrow is pressed;
// kSpinnerValueChanged at each change of the value, HIWORD(wParam) non-zero
// while the arrow is held; kSpinnerButtonUp when it is let go, HIWORD(wParam)
// non-zero to keep the change and zero when it was cancelled (the value is
// then the one of the press again). A number typed into the linked field and
// entered is a kSpinnerValueChanged from the spinner, then the field's
// kCustomEditEnter.
#ifndef TRIHUE_HOST_SPINNER_H
#define TRIHUE_HOST_SPINNER_H

#include "host/types.h"

// Whether a spinner's value is a whole number or any float.
enum SpinnerValueType { kSpinnerFloat = 0, kSpinnerInt = 1 };

class HOST_API ISpinner {
 public:
  virtual float GetFVal() = 0;
  // The value rounded to the nearest whole number.
  virtual int GetIVal() = 0;
  // Shows v, held within the limits (and rounded for a whole-number spinner);
  // with notify set the parent hears kSpinnerValueChanged as after a person's
  // change.
  virtual void SetValue(float v, int notify = FALSE) = 0;
  // The values the spinner takes; with limitCurrent the value is held within
  // them at once. A minimum above the maximum is taken as the other way round.
  virtual void SetLimits(float minimum, float maximum, int limitCurrent = TRUE) = 0;
  // How much the value changes for each pixel the pointer is dragged, and
  // for each click of an arrow, notch of the wheel or arrow key.
  virtual void SetScale(float scale) = 0;
  // The custom edit field that shows the value and takes a number typed into
  // it, and whether the value is whole or any float.
  virtual void LinkToEdit(HWND edit, SpinnerValueType type) = 0;
  // A disabled spinner, and its field, take nothing from a person; disabling
  // cancels a drag under way.
  virtual void Enable(int onOff = TRUE) = 0;
  virtual int IsEnabled() = 0;

 protected:
  ~ISpinner() = default;
};

// The interface of the spinner control `control`; null when the window is no
// spinner.
HOST_API ISpinner* GetISpinner(HWND control);
// Gives an interface back.
HOST_API void ReleaseISpinner(ISpinner* spinner);

#endif
