// The calling thread's last error, and what the loader said about it: the
// dynamic linker's own text, which FormatMessageA adds to the system's message
// for the same code, so that a failed load can be explained in full.
#ifndef TRIHUE_WIN32_SRC_LAST_ERROR_H
#define TRIHUE_WIN32_SRC_LAST_ERROR_H

#include <windows.h>

#include <string>

namespace win32 {

// Sets the last error with the loader's explanation of it.
void SetLoaderError(DWORD error, std::string detail);

// The explanation that went with `error` when it was the last loader error of
// this thread and is still the last error; empty otherwise.
std::string LoaderDetailOf(DWORD error);

}  // namespace win32

#endif
