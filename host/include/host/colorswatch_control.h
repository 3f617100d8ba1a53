// The colour swatch control as a person and the material editor's views see
// it: what a swatch shows, and the actions of a person on it. Each action
// sends the swatch's parent the notifications that the same action sends on
// the real platform (host/notifications.h), with LOWORD(wParam) the control's
// ID and lParam the control's window.
#ifndef TRIHUE_HOST_COLORSWATCH_CONTROL_H
#define TRIHUE_HOST_COLORSWATCH_CONTROL_H

#include <optional>
#include <string>

#include "host/types.h"

namespace host {

// The window class of the swatch, registered by InitCustomControls.
inline constexpr const char kColorSwatchClassName[] = "ColorSwatch";

struct SwatchView {
  COLORREF color = 0;
  std::string title;  // of its colour picker, as GetIColorSwatch gave it
  bool active = true;
  bool pressed = false;  // a drag in its picker is under way
};
// Null for a window that is no swatch.
HOST_API std::optional<SwatchView> DescribeSwatch(HWND control);

// A person's actions on a swatch, the same that a press on its window and its
// colour picker's controls make (host/colorpicker.h). Each returns false, and
// sends nothing, for a window that is no swatch, a swatch that is not active,
// or an action out of turn (a drag or a release without a press, a press or a
// pick during a drag).
class HOST_API SwatchPerson {
 public:
  // Presses the swatch: another swatch's drag under way is kept first (its
  // kSwatchButtonUp, HIWORD 1), then kSwatchButtonDown, and the picker opens
  // at the swatch's colour. Should the picker not open, the press is taken
  // back (kSwatchButtonUp, HIWORD 0), reported as a diagnostic, and false.
  static bool Press(HWND control);
  // Shows c, in the swatch and its picker (kSwatchColorChanged, HIWORD 0).
  static bool Drag(HWND control, COLORREF c);
  // Lets go, and the picker closes: keep the colour (kSwatchButtonUp,
  // HIWORD 1) or cancel, which shows the colour of the press again
  // (kSwatchButtonUp, HIWORD 0).
  static bool Release(HWND control, bool keep);
  // Picks c in one step (kSwatchColorChanged, HIWORD 1).
  static bool Pick(HWND control, COLORREF c);
};

}  // namespace host

#endif
