// What the common-controls initialisation has seen, for tests and diagnostics.
#ifndef TRIHUE_WIN32_COMMON_CONTROLS_H
#define TRIHUE_WIN32_COMMON_CONTROLS_H

#include <windows.h>

namespace win32 {

// How many times InitCommonControls has been called in this process.
WIN32_API int InitCommonControlsCallCount();

}  // namespace win32

#endif
