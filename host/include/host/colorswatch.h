// The host's colour swatch custom control ("ColorSwatch" window class), and
// the interface through which a dialog drives one.
#ifndef TRIHUE_HOST_COLORSWATCH_H
#define TRIHUE_HOST_COLORSWATCH_H

#include "host/types.h"

class HOST_API IColorSwatch {
 public:
  // Shows colour c; with notify set, the parent hears of the change as if the
  // user had picked it. Returns the previous colour.
  virtual COLORREF SetColor(COLORREF c, int notify = FALSE) = 0;
  virtual COLORREF GetColor() = 0;
  // Enables or disables the control.
  virtual void Activate(int onOff) = 0;

 protected:
  ~IColorSwatch() = default;
};

// The interface of the swatch control `control`, showing colour c, with the
// title of its colour picker; null when the window is no swatch.
HOST_API IColorSwatch* GetIColorSwatch(HWND control, COLORREF c, const TCHAR* title);
// Gives an interface back.
HOST_API void ReleaseIColorSwatch(IColorSwatch* swatch);

#endif
