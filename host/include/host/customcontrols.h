// The host's custom controls: window classes of its own user-interface controls.
#ifndef TRIHUE_HOST_CUSTOMCONTROLS_H
#define TRIHUE_HOST_CUSTOMCONTROLS_H

#include "host/types.h"

// Registers the host's custom-control window classes for a library's module.
HOST_API void InitCustomControls(HINSTANCE module);

namespace host {
// How many times InitCustomControls has run, and the module it was last given.
HOST_API int CustomControlsInitCount();
HOST_API HINSTANCE CustomControlsLastModule();
}  // namespace host

#endif
