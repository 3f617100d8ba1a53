// The platform's text for an error code, for messages.
#ifndef TRIHUE_TEXHOST_SYSTEM_ERROR_H
#define TRIHUE_TEXHOST_SYSTEM_ERROR_H

#include <windows.h>

#include <string>

namespace texhost {

// FormatMessageA's text without its line end, or "error N" where the system
// has none.
std::string SystemErrorText(DWORD code);

}  // namespace texhost

#endif
