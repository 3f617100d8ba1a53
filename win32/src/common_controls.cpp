#include <windows.h>

extern "C" WIN32_API void WINAPI InitCommonControls(void) {}
