// GetCurrentProcessId: the platform's own number for the process.
#include <windows.h>

#include <unistd.h>

extern "C" WIN32_API DWORD WINAPI GetCurrentProcessId(void) { return DWORD(getpid()); }
