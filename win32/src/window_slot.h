// One window that a role of the process names (the capture, the keyboard
// focus), held under a lock of its own. A window that has been destroyed is
// no longer there: its handle reads as null.
#ifndef TRIHUE_WIN32_SRC_WINDOW_SLOT_H
#define TRIHUE_WIN32_SRC_WINDOW_SLOT_H

#include <windows.h>

#include <mutex>
#include <utility>

#include "window_registry.h"

namespace win32 {

class WindowSlot {
 public:
  // Puts `window` in the slot; the window that was there, if it still is one.
  HWND Exchange(HWND window) {
    std::lock_guard lock(mutex_);
    const HWND previous = std::exchange(window_, window);
    return WindowExists(previous) ? previous : nullptr;
  }
  HWND Get() const {
    std::lock_guard lock(mutex_);
    return WindowExists(window_) ? window_ : nullptr;
  }

 private:
  mutable std::mutex mutex_;
  HWND window_ = nullptr;
};

}  // namespace win32

#endif
