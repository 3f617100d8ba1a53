// The classes that the system registers: its controls, the dialog class and
// the common controls, which are there as soon as their library is loaded.
#ifndef TRIHUE_WIN32_SRC_SYSTEM_CLASSES_H
#define TRIHUE_WIN32_SRC_SYSTEM_CLASSES_H

#include <windows.h>

#include <vector>

#include "window_classes.h"

namespace win32 {

// The name of the dialog class, whose windows CreateDialogParamA makes.
inline constexpr char kDialogClassName[] = "#32770";

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the dialog class does with a message that the dialog procedure leaves.
LRESULT DefaultDialogProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Button", "Static", "#32770" and the common controls' "msctls_trackbar32",
// with their procedures and extra bytes.
std::vector<WindowClass> SystemClasses();

}  // namespace win32

#endif
