// What libwin32 shows its own tests beyond the platform's calls: the font
// that a dialog was made with. Nothing outside libwin32 and its tests uses
// this.
#ifndef TRIHUE_WIN32_WINDOW_H
#define TRIHUE_WIN32_WINDOW_H

#include <windows.h>
#include <win32/dialog_template.h>

#include <optional>

namespace win32 {

// The font that a dialog was given (WM_SETFONT carries its handle), or none for
// a handle that designates no dialog font.
WIN32_API std::optional<DialogFont> FindDialogFont(HFONT font);

}  // namespace win32

#endif
