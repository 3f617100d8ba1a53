// The last error, one for each thread, as the platform keeps it.
#include <windows.h>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" WIN32_API DWORD WINAPI GetLastError(void) { return lastError; }

extern "C" WIN32_API void WINAPI SetLastError(DWORD error) { lastError = error; }
