// The spinner control as a person and the material editor's views see it:
// what a spinner shows, and the actions of a person on it. Each action sends
// the spinner's parent the notifications that the same action with the mouse
// sends (host/spinner.h).
#ifndef TRIHUE_HOST_SPINNER_CONTROL_H
#define TRIHUE_HOST_SPINNER_CONTROL_H

#include <optional>

#include "host/spinner.h"

namespace host {

// The window class of the spinner, registered by InitCustomControls.
inline constexpr const char kSpinnerClassName[] = "SpinnerControl";

struct SpinnerView {
  float value = 0;
  float minimum = 0;
  float maximum = 100;
  float scale = 1;  // a pixel of drag, a click, a notch or a key
  bool integer = false;
  bool active = true;
  bool pressed = false;  // an arrow is held
  HWND edit = nullptr;   // the linked field, if any
};
// Null for a window that is no spinner.
HOST_API std::optional<SpinnerView> DescribeSpinner(HWND control);

enum class SpinnerArrow { kUp, kDown };

// A person's actions on a spinner, the same that the mouse on its arrows,
// the wheel and the arrow keys over its field make. Each returns false, and
// sends nothing, for a window that is no spinner, a spinner that is not
// active, or an action out of turn (a drag or a release without a press, a
// press or a step while an arrow is held).
class HOST_API SpinnerPerson {
 public:
  // Presses an arrow (kSpinnerButtonDown); the value does not change yet.
  static bool Press(HWND control, SpinnerArrow arrow);
  // Drags the pointer until the value is v, held within the limits
  // (kSpinnerValueChanged, HIWORD 1, when the value changes).
  static bool Drag(HWND control, float v);
  // Lets go: keeps the value (kSpinnerButtonUp, HIWORD 1), or cancels, which
  // shows the value of the press again (kSpinnerButtonUp, HIWORD 0).
  static bool Release(HWND control, bool keep);
  // `steps` clicks of the up arrow (down for a negative count), notches of
  // the wheel or arrow keys: each a press, a change by the scale and a
  // release that keeps it.
  static bool Step(HWND control, int steps);
};

}  // namespace host

#endif
