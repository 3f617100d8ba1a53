// Where on the screen a person finds what the window shows beyond the panel:
// the window and its client area, the open colour picker's sliders and
// buttons, the menu bar's titles and the items of an open menu. `locate` prints them for tests that give real input;
// rectangles are left, top, right and bottom in screen pixels, the last two
// just outside.
#ifndef TRIHUE_TEXHOST_WINDOWS_SCREEN_PLACES_H
#define TRIHUE_TEXHOST_WINDOWS_SCREEN_PLACES_H

#include <windows.h>

#include <ostream>

#include "material_editor/level_bar.h"

namespace texhost {

// `NAME L T R B`, the window's rectangle.
void PrintWindowPlace(std::ostream& out, const char* name, HWND window);
// `window L T R B` and `client L T R B`: the top-level window with its frame,
// and its client area, which a snapshot captures.
void PrintWindowPlaces(std::ostream& out, HWND window);
// A spinner's arrows, `spinner-up` and `spinner-down` (the halves of its
// window), and its linked field, `field`.
void PrintSpinnerPlaces(std::ostream& out, HWND spinner);
// The level bar's path, name field, Up and Kind buttons: `path`, `name`, `up`
// and `kind`.
void PrintLevelBarPlaces(std::ostream& out, const LevelBar& bar);
// The open picker: the window, each channel's slider track and thumb
// (`red-channel`, `red-thumb`, then green and blue), `ok` and `cancel`.
// False, printing nothing, when no picker is open.
bool PrintColorPickerPlaces(std::ostream& out);
// The items of the open menu (a menu-bar title's, or a pop-up one such as a
// map button's), `menu-item "LABEL" L T R B` each, then the window's menu bar
// titles, `menu "TITLE" L T R B` each; labels without their '&' and keys.
void PrintMenuPlaces(std::ostream& out, HWND window);

}  // namespace texhost

#endif
