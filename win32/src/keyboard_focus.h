// Keyboard focus: one window of the process has it at a time.
#ifndef TRIHUE_WIN32_SRC_KEYBOARD_FOCUS_H
#define TRIHUE_WIN32_SRC_KEYBOARD_FOCUS_H

#include <windows.h>

namespace win32 {

// A window that leaves the screen, or ends, takes the focus with it when it or
// one of its descendants has it: the focus goes to its parent (to nobody for
// a top-level window), as the platform gives it back.
void MoveFocusOutOf(HWND window);

}  // namespace win32

#endif
