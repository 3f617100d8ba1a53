#include <commctrl.h>
#include <win32/common_controls.h>

#include <atomic>

namespace {
std::atomic<int> init_common_controls_calls{0};
}

// The common controls' classes are registered with the system's (see
// system_classes.cpp), as the platform's library registers them when it is
// loaded; the call is counted so that a library's start-up can be checked.
extern "C" WIN32_API void WINAPI InitCommonControls(void) { ++init_common_controls_calls; }

namespace win32 {
int InitCommonControlsCallCount() { return init_common_controls_calls.load(); }
}  // namespace win32
