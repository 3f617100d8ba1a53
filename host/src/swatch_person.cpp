// A person's actions on a swatch, shared by its window (a press is
// WM_LBUTTONDOWN) and its colour picker (a slider's move is a drag, OK and
// Cancel the release).
#include <string>
#include <utility>

#include "color_picker.h"
#include "host/colorswatch_control.h"
#include "host/diagnostics.h"
#include "host/notifications.h"
#include "swatch_states.h"

namespace host {
namespace {

bool CanPress(const SwatchState& s) { return s.view.active && !s.view.pressed; }

// One drag at a time: the open one keeps its colour.
void KeepOtherDrags(HWND control) {
  for (HWND other : PressedSwatches()) {
    if (other != control) SwatchPerson::Release(other, true);
  }
}

bool BeginDrag(HWND control) {
  bool began = false;
  States().With(control, [&](SwatchState& s) {
    began = CanPress(s);
    if (!began) return;
    s.view.pressed = true;
    s.colorAtPress = s.view.color;
  });
  return began;
}

// A drag without its picker could not be ended by a person: it is taken back.
bool AttachPicker(HWND control) {
  const HWND picker = CreateColorPicker(control);
  if (!picker) {
    Diagnostics::Report(DiagnosticKind::kMisuse,
                        "the colour picker cannot be made (error " + std::to_string(GetLastError()) + ")");
    SwatchPerson::Release(control, false);
    return false;
  }
  bool pressed = false;
  States().With(control, [&](SwatchState& s) {
    pressed = s.view.pressed;
    if (pressed) s.picker = picker;
  });
  if (!pressed) DestroyWindow(picker);  // the parent ended the drag as it began
  return pressed;
}

}  // namespace

bool SwatchPerson::Press(HWND control) {
  bool can = false;
  States().With(control, [&](SwatchState& s) { can = CanPress(s); });
  if (!can) return false;
  KeepOtherDrags(control);
  if (!BeginDrag(control)) return false;
  NotifySwatchParent(control, kSwatchButtonDown, 0);
  return AttachPicker(control);
}

bool SwatchPerson::Drag(HWND control, COLORREF c) {
  bool ok = false;
  States().With(control, [&](SwatchState& s) { ok = s.view.active && s.view.pressed; });
  if (!ok) return false;
  ShowOnSwatch(control, c);
  NotifySwatchParent(control, kSwatchColorChanged, 0);
  return true;
}

bool SwatchPerson::Release(HWND control, bool keep) {
  bool ok = false;
  COLORREF atPress = 0;
  HWND picker = nullptr;
  States().With(control, [&](SwatchState& s) {
    ok = s.view.pressed;
    s.view.pressed = false;
    atPress = s.colorAtPress;
    picker = std::exchange(s.picker, nullptr);
  });
  if (!ok) return false;
  if (picker) DestroyWindow(picker);
  if (!keep) ShowOnSwatch(control, atPress);
  NotifySwatchParent(control, kSwatchButtonUp, keep ? 1 : 0);
  return true;
}

bool SwatchPerson::Pick(HWND control, COLORREF c) {
  bool ok = false;
  States().With(control, [&](SwatchState& s) { ok = CanPress(s); });
  if (!ok) return false;
  ShowOnSwatch(control, c);
  NotifySwatchParent(control, kSwatchColorChanged, 1);
  return true;
}

}  // namespace host
