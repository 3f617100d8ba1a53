// The subset of the Windows user-interface API that the plug-in and the host
// use, for builds on other platforms. Like the platform's own header it can be
// included by a resource script: everything but the macros is hidden from the
// resource compiler, which defines RC_INVOKED.
#ifndef TRIHUE_WIN32_WINDOWS_H
#define TRIHUE_WIN32_WINDOWS_H

// Window styles.
#define WS_OVERLAPPED 0x00000000L
// On platforms where long is 64 bits wide this is a positive constant, but in a signed 32-bit
// field such as CREATESTRUCTA::style the same bit makes the value negative. Test it with a mask,
// not by comparing signs or whole values.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
// Two bits, one of which is WS_BORDER: 0x00C00000 = 0x00800000 | 0x00400000. A window with only a
// border therefore gives a non-zero result for style & WS_CAPTION, so a caption test has to
// compare the masked value with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

// Window class styles: a global class is found from every module.
#define CS_GLOBALCLASS 0x4000

// Dialog styles.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CONTROL 0x0400L

// Button styles.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
// The button kinds are numbers in the low four bits, not flags. BS_AUTOCHECKBOX (3) contains the
// bits of both BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2), so mask the style with this first and
// then compare for equality.
#define BS_TYPEMASK 0x0000000FL

// Static control styles.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_BITMAP 0x0000000EL
// As with buttons, the low bits hold a kind to be compared after masking: SS_BITMAP (0x0E) shares
// a bit with SS_RIGHT (0x02). The options below, from 0x40 upwards, lie outside the mask and can
// be tested singly.
#define SS_TYPEMASK 0x0000001FL
#define SS_REALSIZECONTROL 0x00000040L
#define SS_NOPREFIX 0x00000080L
#define SS_CENTERIMAGE 0x00000200L

// Static control messages and image types.
#define STM_GETIMAGE 0x0173
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

// LoadImage options.
#define LR_DEFAULTCOLOR 0x0000

// Edit control styles.
#define ES_LEFT 0x0000L
#define ES_AUTOHSCROLL 0x0080L

// Language identifiers used by resource scripts.
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETFONT 0x0030
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_NOTIFY 0x004E
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
// Numbers from here on are private to the window class that receives them, so the same value can
// mean different things to different windows; DM_GETDEFID is one such number.
#define WM_USER 0x0400
#define WHEEL_DELTA 120

// Button notifications, messages and check states.
#define BN_CLICKED 0
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001

// The commands of a dialog's standard buttons, the default button that
// DM_GETDEFID names, and what a control asks of the dialog's keys.
#define IDOK 1
#define IDCANCEL 2
// Equal to WM_USER itself, so a window that is not a dialog may give this number another meaning.
// A dialog's answer carries DC_HASDEFID in its high word and the button's ID in the low word;
// check the high word before using the ID.
#define DM_GETDEFID (WM_USER + 0)
#define DC_HASDEFID 0x534B
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS, so an answer to WM_GETDLGCODE cannot tell the two apart.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_WANTCHARS 0x0080

// Virtual keys.
#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E

// Mouse-message key states.
#define MK_LBUTTON 0x0001

// The last error when no window class, or no window, of a name is found.
#define ERROR_CANNOT_FIND_WND_CLASS 1407L

// WM_SIZE kinds.
#define SIZE_RESTORED 0

// PeekMessage options; a PM_QS_* kind limits the messages looked at to
// that kind.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_HOTKEY 0x0080
// The kind sits in the high word so that it can be joined with PM_REMOVE or PM_NOREMOVE in the low
// one: QS_PAINT 0x0020 becomes 0x00200000, and with PM_REMOVE the option is 0x00200001.
#define PM_QS_PAINT (QS_PAINT << 16)
// Covers hot keys and timers as well as posted messages: 0x08 | 0x80 | 0x10 is 0x98, which gives
// 0x00980000 after the shift.
#define PM_QS_POSTMESSAGE ((QS_POSTMESSAGE | QS_HOTKEY | QS_TIMER) << 16)

// Window-long indices, as a 64-bit build declares them (no GWL_USERDATA, whose
// value would not hold a pointer); a dialog's own values follow at DWLP_* in
// its extra bytes.
#define GWLP_WNDPROC (-4)
// Negative indices name the window's built-in values, while indices from 0 upwards are byte
// offsets into its extra bytes; that is why the DWLP_* offsets can start at 0 without clashing
// with these.
#define GWLP_HINSTANCE (-6)
#define GWLP_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC DWLP_MSGRESULT + sizeof(LRESULT)
// With 8-byte pointers the offsets are 0, 8 and 16, so this slot ends at byte 24, within the
// DLGWINDOWEXTRA of 30. The sizeof terms need types that are hidden from the resource compiler, so
// these offsets are for C++ code only.
#define DWLP_USER DWLP_DLGPROC + sizeof(DLGPROC)
#define DLGWINDOWEXTRA 30

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// ShowWindow commands; minimising and maximising are not modelled.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8

// SetWindowPos options and z-order places.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOSENDCHANGING 0x0400
// These four are marker values for SetWindowPos's insertAfter, not windows. HWND_TOP is null, so
// passing a null insertAfter moves the window to the top unless SWP_NOZORDER is also given.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// System colours, as brushes given by COLOR_* + 1.
#define COLOR_WINDOW 5
// The + 1 keeps a colour index of 0 distinct from a null brush: a class background of COLOR_WINDOW
// is written (HBRUSH)(COLOR_WINDOW + 1), which is 6.
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE

// Stock objects, brush styles, GDI object types and DIB colour tables.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
// Despite the shared prefix these are not button styles: they belong in LOGBRUSH::lbStyle, and
// their values 0 and 1 coincide with BS_PUSHBUTTON and BS_DEFPUSHBUTTON.
#define BS_SOLID 0
#define BS_NULL 1
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// Text drawing: backgrounds and DrawText's layout.
#define TRANSPARENT 1
#define OPAQUE 2
#define DT_TOP 0x00000000
// Zero, like DT_TOP, so it cannot be tested as a bit: text is left-aligned when neither DT_CENTER
// nor DT_RIGHT is set.
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
// Cannot be mistaken for a colour made by RGB, which leaves the top byte 0 and so reaches at most
// 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF

// Last-error codes of the window calls.
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_INVALID_INDEX 1413L

// Thread-attach reasons of a library's process entry.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// Predefined resource types.
#define RT_BITMAP 2
// A plain integer, which a resource script can use as it stands. C++ code that needs a type as a
// string pointer has to wrap it in MAKEINTRESOURCE.
#define RT_DIALOG 5
#define RT_STRING 6

// Bitmap compression.
#define BI_RGB 0L

// Last-error codes.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_MR_MID_NOT_FOUND 317L
#define ERROR_DLL_INIT_FAILED 1114L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L

// GetModuleHandleExA flags.
#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
// Changes what moduleName means in GetModuleHandleExA: it is then an address inside the wanted
// module, cast to LPCSTR, and not a string.
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// FormatMessageA flags.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
// The low byte of the flags is a line width, not a set of options, which is why the named flags
// begin at 0x100.
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// BOOL is an int, and a call may report success with another non-zero value, so compare results
// with FALSE rather than with TRUE.
#define TRUE 1
#define FALSE 0

#ifndef RC_INVOKED

#include <cstdarg>
#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint16_t USHORT;
// Fixed-width types stand in for long here, because long is 64 bits on many other platforms and
// would change the layout of structures read straight from resource bytes, such as
// BITMAPINFOHEADER.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
// Text is narrow whatever the build settings, in keeping with the unsuffixed names at the end of
// the header, which map only to the A functions.
typedef char TCHAR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef UINT_PTR WPARAM;
// Signed, while WPARAM is unsigned: a negative 32-bit int converted to LPARAM keeps its value on a
// 64-bit build. Both are wide enough to carry a pointer.
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;

// Handles are opaque: each designates an entry of a registry in libwin32, and
// a stale or unknown handle makes the call that receives it fail cleanly.
struct HINSTANCE__;
// A separate incomplete struct for each kind of handle lets the compiler reject, say, an HFONT
// where an HWND is wanted. HMODULE is the same type as HINSTANCE, so those two mix freely.
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HWND__;
typedef HWND__* HWND;
struct HFONT__;
typedef HFONT__* HFONT;

typedef struct tagRECT {
  // right and bottom lie just outside the rectangle: {10, 20, 110, 70} is 100 wide and 50 high.
  // The four LONGs also match two POINTs in a row, so MapWindowPoints can convert a RECT when
  // given a count of 2.
  LONG left, top, right, bottom;
} RECT, *LPRECT;
typedef struct tagPOINT {
  LONG x, y;
} POINT, *LPPOINT;

// Window classes, painting and GDI objects.
typedef WORD ATOM;
// An untyped pointer, so brushes, bitmaps and fonts pass to SelectObject or DeleteObject without a
// cast, but a returned object needs a cast back to its own type. The compiler cannot catch a wrong
// kind of handle here.
typedef void* HGDIOBJ;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HDC__;
typedef HDC__* HDC;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
struct HMENU__;
typedef HMENU__* HMENU;

// Device-independent bitmaps.
struct BITMAPINFOHEADER {
  // The size of the header as stored, which tells the 40-byte form from its longer successors; the
  // colour table starts after that many bytes, not after sizeof(BITMAPINFOHEADER).
  DWORD biSize;
  LONG biWidth;
  // Negative when the rows are stored from the top down and positive when they run from the bottom
  // up, so take the absolute value before using it as a row count.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct RGBQUAD {
  // Blue comes first, the reverse of a COLORREF, whose lowest byte is red. Convert with
  // RGB(rgbRed, rgbGreen, rgbBlue) rather than by copying the bytes.
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Only the first entry of a table whose length depends on the bitmap. A buffer for a 256-colour
  // picture needs 40 + 256 * 4 = 1064 bytes, not sizeof(BITMAPINFO), which is 44.
  RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *LPBITMAP;
typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

#define WINAPI
#define CALLBACK
#define APIENTRY

// The result is unsigned. A signed coordinate packed in a message has to be cast to short first:
// -5 arrives as 0xFFFB and would otherwise read as 65531.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The step through DWORD stops sign extension: with a high word of 0xFFFF, MAKELONG gives a
// negative LONG, which converted directly would fill the upper half of a 64-bit WPARAM with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Packs a 16-bit number into a pointer that must never be dereferenced; resource 101 becomes the
// address 101. A function that takes such a name has to test IS_INTRESOURCE before reading it as
// text.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
// True for addresses below 0x10000, and so for a null pointer too, which reads as the number 0.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// The primary language takes the low 10 bits and the sublanguage the 6 above: US English is (1 <<
// 10) | 9 = 0x0409, which PRIMARYLANGID and SUBLANGID split back into 9 and 1.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
// Red is in the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211. The BYTE casts drop anything
// above 8 bits, so a component of 256 becomes 0 and does not spill into its neighbour.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
// The cast to short restores the sign: a high word of 0xFF88 is -120, one WHEEL_DELTA step
// backwards.
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
// Declared after LOWORD and the other macros that use it, which works because a macro's types are
// looked up where it is expanded.
typedef ULONG_PTR DWORD_PTR;

#if defined(_WIN32)
#define WIN32_API __declspec(dllimport)
#else
// Keeps the functions and classes marked with it exported even when the library is built with
// hidden symbols by default; without it, other modules could not link to them in such a build.
#define WIN32_API __attribute__((visibility("default")))
#endif

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
// Has the same parameters as DLGPROC, and LRESULT and INT_PTR are both intptr_t here, so the
// compiler accepts one for the other. Their results differ in meaning: a dialog procedure mostly
// says whether it handled the message, while a window procedure returns the message's answer.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// An exported procedure; callers cast it to its real type.
typedef INT_PTR(WINAPI* FARPROC)();
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // Either a brush handle or a system colour given as COLOR_* + 1, so it must not be assumed to be
  // an object that can be deleted.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA;
typedef struct tagWNDCLASSEXA {
  // Has to be set to sizeof(WNDCLASSEXA) before the structure is passed on. This field and hIconSm
  // are what WNDCLASSA lacks, and since this one shifts the rest, a pointer to one structure
  // cannot stand for the other.
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA, *LPWNDCLASSEXA;
typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // Height comes before width and y before x, the reverse of CreateWindowExA's parameters, so fill
  // or read these fields by name and not by position.
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  // May be a class atom made by MAKEINTATOM, so test it with IS_INTRESOURCE before treating it as
  // text.
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;
typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS;
// The header of every WM_NOTIFY: the control, its ID and the notification.
typedef struct tagNMHDR {
  // Control-specific notifications put this header first and their own fields after it, so a
  // WM_NOTIFY handler reads lParam as an NMHDR, checks code, and only then casts to the larger
  // structure.
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

extern "C" {

// The calling process's id; the calling thread's id and its last error.
WIN32_API DWORD WINAPI GetCurrentProcessId(void);
// Thread ids matter to PostThreadMessageA, which addresses a queue and not a window.
WIN32_API DWORD WINAPI GetCurrentThreadId(void);
WIN32_API DWORD WINAPI GetLastError(void);
WIN32_API void WINAPI SetLastError(DWORD error);
WIN32_API DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                                      LPSTR buffer, DWORD size, va_list* arguments);

// Libraries and modules.
WIN32_API HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
WIN32_API BOOL WINAPI FreeLibrary(HMODULE module);
WIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
WIN32_API DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
WIN32_API HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
WIN32_API BOOL WINAPI GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module);

// Resources.
WIN32_API int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);

// Windows, dialogs and messages.
typedef struct tagMSG {
  // Null for a message posted to the thread itself, as by PostThreadMessageA. DispatchMessageA has
  // no window procedure to call for such a message, so the loop has to handle it before
  // dispatching.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

// A dialog template's fixed header; its variable-length fields and the
// controls follow it in memory, each control DWORD-aligned.
#pragma pack(push, 2)
typedef struct {
  // The 2-byte packing makes the header exactly 18 bytes: 4 + 4 + 2 + 4 * 2. Natural alignment
  // would pad it to 20, and the variable-length fields that start at offset 18 would be read from
  // the wrong place.
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE;
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;

WIN32_API HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent,
                                         DLGPROC dialogProc, LPARAM initParam);
// Takes no size, so the template's own counts and terminators decide how far it is read; the
// caller's memory has to hold a complete template.
WIN32_API HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                                 DLGPROC dialogProc, LPARAM initParam);
WIN32_API BOOL WINAPI DestroyWindow(HWND window);
WIN32_API BOOL WINAPI IsWindow(HWND window);
WIN32_API HWND WINAPI GetParent(HWND window);
WIN32_API HWND WINAPI GetDlgItem(HWND dialog, int id);
WIN32_API int WINAPI GetDlgCtrlID(HWND window);
WIN32_API BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
WIN32_API UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int capacity);
WIN32_API BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
WIN32_API int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int capacity);
WIN32_API LONG WINAPI SetWindowLongA(HWND window, int index, LONG value);
WIN32_API LONG WINAPI GetWindowLongA(HWND window, int index);
// Returns the previous value, which may itself be 0. To tell that from a failure, call
// SetLastError(0) beforehand and look at GetLastError when the result is 0.
WIN32_API LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
WIN32_API LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index);
WIN32_API LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API BOOL WINAPI PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
// The result has three cases in spite of its type: 0 for WM_QUIT, -1 for an error and another
// value for an ordinary message. A loop that only tests for non-zero would keep running on errors.
WIN32_API BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
WIN32_API BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg);
WIN32_API LRESULT WINAPI DispatchMessageA(const MSG* msg);
WIN32_API BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
WIN32_API LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_API int WINAPI GetWindowTextLengthA(HWND window);
WIN32_API BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);

// Window classes and the windows made of them.
WIN32_API ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
WIN32_API ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass);
WIN32_API BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
WIN32_API BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass);
WIN32_API BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA windowClass);
WIN32_API int WINAPI GetClassNameA(HWND window, LPSTR buffer, int capacity);
// For a child window, menu carries the control's ID cast to HMENU, the number that GetDlgItem
// later looks for.
WIN32_API HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                      int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                      LPVOID param);

// The window tree, geometry, visibility and mouse capture.
WIN32_API HWND WINAPI GetWindow(HWND window, UINT relation);
WIN32_API BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
WIN32_API BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
WIN32_API BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
WIN32_API int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
WIN32_API BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
WIN32_API BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
WIN32_API BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
WIN32_API BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
WIN32_API BOOL WINAPI ShowWindow(HWND window, int command);
WIN32_API BOOL WINAPI IsWindowVisible(HWND window);
WIN32_API HWND WINAPI SetFocus(HWND window);
WIN32_API HWND WINAPI GetFocus(void);
WIN32_API HWND WINAPI SetCapture(HWND window);
WIN32_API BOOL WINAPI ReleaseCapture(void);
WIN32_API HWND WINAPI GetCapture(void);

// Finding top-level windows by class and title, and a modeless dialog's keys.
WIN32_API HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName);
// A non-zero result means that the message has been dealt with, so the loop must not dispatch it
// again.
WIN32_API BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg);

// Painting.
WIN32_API HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
WIN32_API BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
WIN32_API BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Released with ReleaseDC, not EndPaint; the latter goes only with a context from BeginPaint.
WIN32_API HDC WINAPI GetDC(HWND window);
WIN32_API int WINAPI ReleaseDC(HWND window, HDC dc);
WIN32_API int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
WIN32_API int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);

// GDI objects and bitmaps.
WIN32_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
// Returns the object that was selected before. Keep it and select it back before deleting your
// own, since an object should not be deleted while a context still uses it.
WIN32_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
WIN32_API int WINAPI SetBkMode(HDC dc, int mode);
WIN32_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
WIN32_API int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
WIN32_API HGDIOBJ WINAPI GetStockObject(int object);
WIN32_API BOOL WINAPI DeleteObject(HGDIOBJ object);
WIN32_API int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
// Returns the general HANDLE because type decides what is loaded; a caller that asked for
// IMAGE_BITMAP casts the result to HBITMAP.
WIN32_API HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT options);
WIN32_API HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);
// Besides the pixels it can write a colour table through info, so for a palette bitmap that buffer
// needs room for the whole table and not just the single entry that BITMAPINFO declares.
WIN32_API int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
                               UINT usage);

// These are plain text substitutions and ignore C++ scopes: a method named SendMessage or
// GetObject in code that includes this header is renamed as well. Its declaration and its callers
// must both see the header, or neither, for the names to match at link time.
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA
#define DefWindowProc DefWindowProcA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLongPtr GetWindowLongPtrA
#define RegisterClass RegisterClassA
#define CreateWindowEx CreateWindowExA
#define GetClassName GetClassNameA
#define LoadImage LoadImageA
#define LoadBitmap LoadBitmapA
#define GetObject GetObjectA
#define FindWindow FindWindowA
#define IsDialogMessage IsDialogMessageA

}  // extern "C"

#endif  // RC_INVOKED
#endif  // TRIHUE_WIN32_WINDOWS_H
