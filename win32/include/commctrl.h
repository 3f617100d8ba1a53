// The common controls, as far as the project uses them.
#ifndef TRIHUE_WIN32_COMMCTRL_H
#define TRIHUE_WIN32_COMMCTRL_H

#include <windows.h>

#ifndef RC_INVOKED
extern "C" {

WIN32_API void WINAPI InitCommonControls(void);

}  // extern "C"
#endif  // RC_INVOKED
#endif  // TRIHUE_WIN32_COMMCTRL_H
