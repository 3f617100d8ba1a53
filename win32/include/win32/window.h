// Windows: what libwin32 offers beyond the platform's own functions, for the
// host that registers its custom controls and for tools that look at what is
// on screen (the material editor's text view and its SVG snapshot).
//
// A window is an entry of libwin32's window registry. Its handle encodes the
// entry's slot and generation, so that a handle kept after DestroyWindow (a
// stale handle) designates nothing and every call that receives it fails
// cleanly. Windows, classes and the message queue belong to one user-interface
// thread; the registry is locked only while it is read or changed, never while
// a window or dialog procedure runs, so procedures may call back freely.
#ifndef TRIHUE_WIN32_WINDOW_H
#define TRIHUE_WIN32_WINDOW_H

#include <windows.h>
#include <win32/dialog_template.h>
#include <win32/name_or_ordinal.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// The class of the windows that CreateDialogParamA makes, as on the platform.
inline constexpr std::string_view kDialogClassName = "#32770";

// Registers a window class under `name` (compared without regard to case).
// False when the name is empty, the procedure null or the name taken; the
// predefined "BUTTON" and "STATIC" are always registered.
WIN32_API bool RegisterWindowClass(std::string_view name, WNDPROC procedure);
WIN32_API bool IsWindowClassRegistered(std::string_view name);

// Creates a child (or, with a null parent, top-level) window of a registered
// class; it receives WM_CREATE before this returns. Null for an unknown class
// or a stale parent. `rect` is in the parent's client pixels.
WIN32_API HWND CreateWindowOfClass(std::string_view className, std::string_view text, DWORD style,
                                   const RECT& rect, HWND parent, int id);

// What a window is, as a snapshot taken now.
struct WindowInfo {
  HWND handle = nullptr;
  HWND parent = nullptr;
  std::string class_name;  // as registered, or kDialogClassName
  std::string text;
  DWORD style = 0;
  int id = 0;
  RECT rect{};                // pixels, in the parent's client area
  HINSTANCE instance = nullptr;  // the module of the template a dialog came from
  NameOrOrdinal image;           // a static control's bitmap (SS_BITMAP), by resource name
  bool needs_paint = false;
};
WIN32_API std::optional<WindowInfo> DescribeWindow(HWND window);

// The window's children in creation order, which for a dialog is template order.
WIN32_API std::vector<HWND> ChildWindows(HWND window);

// Pixels per 4 horizontal and per 8 vertical dialog units for a dialog with
// this font, or without one (the system font).
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};
WIN32_API DialogBaseUnits BaseUnitsOf(const std::optional<DialogFont>& font);
// A rectangle of dialog units in pixels.
WIN32_API RECT DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// The font that a dialog was given (WM_SETFONT carries its handle), or none for
// a handle that designates no dialog font.
WIN32_API std::optional<DialogFont> FindDialogFont(HFONT font);

// How many windows exist now: lets tests see that destroyed windows are gone.
WIN32_API size_t WindowCount();

}  // namespace win32

#endif
