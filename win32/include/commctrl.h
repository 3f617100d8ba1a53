// The common controls, as far as the project uses them.
#ifndef TRIHUE_WIN32_COMMCTRL_H
#define TRIHUE_WIN32_COMMCTRL_H

#include <windows.h>

// The trackbar (slider), horizontal: its class, styles, messages and the
// scroll codes of the WM_HSCROLL it sends its parent.
#define TRACKBAR_CLASSA "msctls_trackbar32"
#define TRACKBAR_CLASS TRACKBAR_CLASSA

#define TBS_HORZ 0x0000
#define TBS_NOTICKS 0x0010

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)

#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// Notifications that every common control sends its parent in WM_NOTIFY.
#define NM_FIRST (0U - 0U)
#define NM_RELEASEDCAPTURE (NM_FIRST - 16)

#ifndef RC_INVOKED
extern "C" {

WIN32_API void WINAPI InitCommonControls(void);

}  // extern "C"
#endif  // RC_INVOKED
#endif  // TRIHUE_WIN32_COMMCTRL_H
