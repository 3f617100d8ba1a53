#include "system_classes.h"

#include <commctrl.h>

#include <algorithm>

namespace win32 {

// Each control keeps its state in its window's extra bytes: a button whether
// a press is under way, a static control its image and the image it loaded
// itself, a trackbar its state. A dialog keeps its DWLP_* values there.
std::vector<WindowClass> SystemClasses() {
  const auto systemBrush = [](int color) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(color + 1)); };
  std::vector<WindowClass> classes(4);
  classes[0].name = "Button";
  classes[0].procedure = ButtonProc;
  classes[0].window_extra = sizeof(LONG_PTR);
  classes[1].name = "Static";
  classes[1].procedure = StaticProc;
  classes[1].window_extra = 2 * sizeof(HANDLE);
  classes[2].name = kDialogClassName;
  classes[2].procedure = DialogProc;
  classes[2].window_extra = int(std::max<std::size_t>(DLGWINDOWEXTRA, DWLP_USER + sizeof(LONG_PTR)));
  classes[2].background = systemBrush(COLOR_3DFACE);
  classes[3].name = TRACKBAR_CLASSA;
  classes[3].procedure = TrackbarProc;
  classes[3].window_extra = sizeof(LONG_PTR);
  for (WindowClass& c : classes) c.style = CS_GLOBALCLASS;
  return classes;
}

}  // namespace win32
