// What each window of one of the host's custom controls holds, made at its
// WM_CREATE and dropped at its WM_DESTROY, behind one lock.
#ifndef TRIHUE_HOST_SRC_CONTROL_STATES_H
#define TRIHUE_HOST_SRC_CONTROL_STATES_H

#include <windows.h>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace host {

template <class State>
class ControlStates {
 public:
  // One registry for the process: libhost's controls are global classes.
  static ControlStates& Instance() {
    static ControlStates* states = new ControlStates;
    return *states;
  }

  void Add(HWND control, State state) {
    std::lock_guard lock(mutex_);
    states_[control] = std::move(state);
  }
  void Remove(HWND control) {
    std::lock_guard lock(mutex_);
    states_.erase(control);
  }
  // Runs `access` on the state under the lock; false for a window that is not
  // one of these controls. `access` must not call into windows.
  template <class Access>
  bool With(HWND control, Access access) {
    std::lock_guard lock(mutex_);
    auto it = states_.find(control);
    if (it == states_.end()) return false;
    access(it->second);
    return true;
  }
  std::optional<State> Copy(HWND control) {
    std::optional<State> copy;
    With(control, [&](State& s) { copy = s; });
    return copy;
  }
  // The controls whose state passes `test`.
  template <class Test>
  std::vector<HWND> Where(Test test) {
    std::lock_guard lock(mutex_);
    std::vector<HWND> found;
    for (const auto& [control, state] : states_) {
      if (test(state)) found.push_back(control);
    }
    return found;
  }

 private:
  std::mutex mutex_;
  std::map<HWND, State> states_;
};

}  // namespace host

#endif
