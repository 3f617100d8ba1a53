// What each colour swatch window holds, and the two things every change to it
// goes through: showing a colour and telling the parent.
#ifndef TRIHUE_HOST_SRC_SWATCH_STATES_H
#define TRIHUE_HOST_SRC_SWATCH_STATES_H

#include <windows.h>

#include <map>
#include <mutex>
#include <vector>

#include "host/colorswatch_control.h"

namespace host {

struct SwatchState {
  SwatchView view;
  COLORREF colorAtPress = 0;  // shown again when a drag is cancelled
  HWND picker = nullptr;      // the colour picker of the drag under way
};

// The state of every swatch window, made at WM_CREATE and dropped at WM_DESTROY.
class SwatchStates {
 public:
  static SwatchStates& Instance();

  void Add(HWND control, bool active);
  void Remove(HWND control);
  // Runs `access` on the state under the lock; false for a window that is no
  // swatch. `access` must not call into windows.
  template <class Access>
  bool With(HWND control, Access access) {
    std::lock_guard lock(mutex_);
    auto it = states_.find(control);
    if (it == states_.end()) return false;
    access(it->second);
    return true;
  }
  // The swatches whose drag is under way.
  std::vector<HWND> Pressed();

 private:
  std::mutex mutex_;
  std::map<HWND, SwatchState> states_;
};

inline SwatchStates& States() { return SwatchStates::Instance(); }

// Shows c in the swatch, and in its open picker; the previous colour.
COLORREF ShowOnSwatch(HWND control, COLORREF c);
// Sends the parent one of the swatch notifications, from the control.
void NotifySwatchParent(HWND control, UINT code, WORD high);

}  // namespace host

#endif
