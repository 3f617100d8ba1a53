/*
 * Holds the state of the swatch windows behind one mutex and carries colour changes to the window,
 * its picker and its parent.
 */
#include "swatch_states.h"

#include "color_picker.h"

namespace host {

SwatchStates& SwatchStates::Instance() {
  // Never deleted, so the states stay usable while the program shuts down.
  static SwatchStates* states = new SwatchStates;
  return *states;
}

void SwatchStates::Add(HWND control, bool active) {
  std::lock_guard lock(mutex_);
  SwatchState& state = states_[control];
  // Starts afresh even if the handle still had an entry.
  state = SwatchState{};
  state.view.active = active;
}

void SwatchStates::Remove(HWND control) {
  std::lock_guard lock(mutex_);
  states_.erase(control);
}

std::vector<HWND> SwatchStates::Pressed() {
  std::lock_guard lock(mutex_);
  std::vector<HWND> pressed;
  for (const auto& [control, state] : states_) {
    if (state.view.pressed) pressed.push_back(control);
  }
  return pressed;
}

COLORREF ShowOnSwatch(HWND control, COLORREF c) {
  COLORREF previous = 0;
  HWND picker = nullptr;
  States().With(control, [&](SwatchState& s) {
    previous = s.view.color;
    s.view.color = c;
    picker = s.picker;
  });
  // Window calls wait until the lock is released, since they may lead back into States().
  InvalidateRect(control, nullptr, FALSE);
  if (picker) ShowInColorPicker(picker, c);
  return previous;
}

void NotifySwatchParent(HWND control, UINT code, WORD high) {
  SendMessageA(GetParent(control), code, MAKEWPARAM(GetDlgCtrlID(control), high), reinterpret_cast<LPARAM>(control));
}

}  // namespace host
