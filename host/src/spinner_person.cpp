// A person's actions on a spinner, shared by its window (the mouse on its
// arrows) and its linked field (the wheel, the arrow keys, a number entered).
#include <algorithm>
#include <cmath>

#include "entry_states.h"
#include "host/notifications.h"
#include "number_entry.h"

namespace host {
namespace {

bool CanPress(const SpinnerState& s) { return s.view.active && !s.view.pressed; }

// A click steps a whole-number spinner by at least one.
float StepOf(const SpinnerView& view) { return view.integer ? std::max(1.0f, std::round(view.scale)) : view.scale; }

}  // namespace

bool SpinnerPerson::Press(HWND control, SpinnerArrow arrow) {
  bool began = false;
  Spinners().With(control, [&](SpinnerState& s) {
    began = CanPress(s);
    if (!began) return;
    s.view.pressed = true;
    s.valueAtPress = s.view.value;
    s.arrow = arrow;
  });
  if (!began) return false;
  InvalidateRect(control, nullptr, FALSE);
  NotifySpinnerParent(control, kSpinnerButtonDown, 0);
  return true;
}

bool SpinnerPerson::Drag(HWND control, float v) {
  bool held = false;
  Spinners().With(control, [&](SpinnerState& s) { held = s.view.active && s.view.pressed; });
  if (!held) return false;
  if (SetSpinnerValue(control, v)) NotifySpinnerParent(control, kSpinnerValueChanged, 1);
  return true;
}

bool SpinnerPerson::Release(HWND control, bool keep) {
  bool held = false;
  float atPress = 0;
  Spinners().With(control, [&](SpinnerState& s) {
    held = s.view.pressed;
    s.view.pressed = false;
    s.byMouse = false;
    atPress = s.valueAtPress;
  });
  if (!held) return false;
  if (!keep) SetSpinnerValue(control, atPress);
  InvalidateRect(control, nullptr, FALSE);
  NotifySpinnerParent(control, kSpinnerButtonUp, keep ? 1 : 0);
  return true;
}

bool SpinnerPerson::Step(HWND control, int steps) {
  const std::optional<SpinnerView> view = DescribeSpinner(control);
  if (!view || !view->active || view->pressed) return false;
  const SpinnerArrow arrow = steps >= 0 ? SpinnerArrow::kUp : SpinnerArrow::kDown;
  for (int i = 0; i < std::abs(steps); ++i) {
    const std::optional<SpinnerView> now = DescribeSpinner(control);
    if (!now || !Press(control, arrow)) return false;
    Drag(control, now->value + (steps >= 0 ? StepOf(*now) : -StepOf(*now)));
    Release(control, true);
  }
  return true;
}

bool EnterIntoSpinner(HWND control, const std::string& text) {
  const std::optional<float> number = ReadEnteredNumber(text);
  const std::optional<SpinnerView> view = DescribeSpinner(control);
  if (!view || !view->active) return false;
  if (!number) {
    SetSpinnerValue(control, view->value);  // shows the value again
    return false;
  }
  SetSpinnerValue(control, *number);  // the field shows it as the spinner holds it
  NotifySpinnerParent(control, kSpinnerValueChanged, 0);
  return true;
}

}  // namespace host
