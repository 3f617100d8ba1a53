// libhost's own module: the handle through which it finds its resources.
#ifndef TRIHUE_HOST_SRC_HOST_MODULE_H
#define TRIHUE_HOST_SRC_HOST_MODULE_H

#include <windows.h>

namespace host {

// The module that holds libhost's code, found on first use; null (with a
// diagnostic) when the platform cannot tell it.
HINSTANCE HostModule();

}  // namespace host

#endif
