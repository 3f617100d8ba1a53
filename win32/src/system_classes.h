// The classes that the system registers: its controls and the dialog class.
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

// "Button", "Static" and "#32770", with their procedures and extra bytes.
std::vector<WindowClass> SystemClasses();

}  // namespace win32

#endif
