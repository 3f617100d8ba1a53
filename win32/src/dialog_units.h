// Dialog units: a quarter of the dialog font's average character width
// horizontally, an eighth of its height vertically.
#ifndef TRIHUE_WIN32_SRC_DIALOG_UNITS_H
#define TRIHUE_WIN32_SRC_DIALOG_UNITS_H

#include <windows.h>
#include <win32/dialog_template.h>

#include <optional>

namespace win32 {

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

// The units of a dialog with this font, or without one (the system font).
DialogBaseUnits BaseUnitsOf(const std::optional<DialogFont>& font);
// A rectangle of dialog units in pixels, each edge rounded as MulDiv rounds.
RECT DialogUnitsToPixels(const DialogBaseUnits& units, const RECT& dialogUnits);

}  // namespace win32

#endif
