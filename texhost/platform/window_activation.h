// A window that a person acts on is active, with the focus where they left
// it. Another program's window may take the activation at any time (on Wine
// the tests' programs share one desktop); these keep what a script does in a
// window, and a picture of it, independent of that. Win32's side is
// window_activation_windows.cpp; libwin32's windows have no activation
// (window_activation_linux.cpp).
#ifndef TRIHUE_TEXHOST_WINDOW_ACTIVATION_H
#define TRIHUE_TEXHOST_WINDOW_ACTIVATION_H

#include <windows.h>

namespace texhost {

// From now on the control that has the focus when the top-level `window`
// loses the activation gets it back when the window is active again, as a
// dialog's does, where DefWindowProc would give it to the window itself.
// Throws CommandError naming `what` when the window cannot be made to.
void KeepFocusAcrossActivation(HWND window, const char* what);

// When another program's window has taken the activation from this thread's
// windows, makes the one of `window`'s that had it last (the window itself,
// or a picker or dialog that it owns) active again, with its focus, and
// paints what that changed. SetActiveWindow does so at once for the thread's
// own windows, and leaves the foreground to the other program.
void RegainActivation(HWND window);

}  // namespace texhost

#endif
