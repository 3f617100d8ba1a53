// libhost's own module: the handle through which it finds its resources.
#ifndef TRIHUE_HOST_SRC_HOST_MODULE_H
#define TRIHUE_HOST_SRC_HOST_MODULE_H

#include <windows.h>

namespace host {

// Made from libhost's file on first use and kept until the process ends; null
// (with a diagnostic) when the file or its resources cannot be read.
HINSTANCE HostModule();

}  // namespace host

#endif
