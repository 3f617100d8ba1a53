// The platform's text for an error code, for messages.
#ifndef TRIHUE_TEXHOST_SYSTEM_ERROR_H
#define TRIHUE_TEXHOST_SYSTEM_ERROR_H

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace texhost {

// FormatMessageA's text without its line end, or "error N" where the system
// has none. The system's texts may hold inserts, %1 to %99 (%1 is the file
// that a loader's error is about): %N takes the Nth of `inserts` as it is,
// and an insert beyond them is left out.
std::string SystemErrorText(DWORD code, std::initializer_list<std::string_view> inserts = {});

}  // namespace texhost

#endif
