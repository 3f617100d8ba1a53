// libwin32's windows are never activated, so nothing takes the activation
// from them, and they keep no pixels for a picture to show it in.
#include "platform/window_activation.h"

namespace texhost {

void KeepFocusAcrossActivation(HWND, const char*) {}

void RegainActivation(HWND) {}

}  // namespace texhost
