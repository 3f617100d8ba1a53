// The last error of a resource that a module lacks, told apart as the
// platform tells it: a module without resources (or a handle that designates
// none), one without resources of the type, or one without that resource.
#ifndef TRIHUE_WIN32_SRC_MISSING_RESOURCE_H
#define TRIHUE_WIN32_SRC_MISSING_RESOURCE_H

#include <windows.h>

namespace win32 {

// ERROR_RESOURCE_DATA_NOT_FOUND, ERROR_RESOURCE_TYPE_NOT_FOUND or
// ERROR_RESOURCE_NAME_NOT_FOUND.
DWORD MissingResourceError(HINSTANCE module, WORD type);

}  // namespace win32

#endif
