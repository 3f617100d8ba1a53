// Window classes: the system's ("Button", "Static" and the dialog class
// "#32770") and those that modules register. A class is local to the module
// instance that registered it unless it has CS_GLOBALCLASS.
#ifndef TRIHUE_WIN32_SRC_WINDOW_CLASSES_H
#define TRIHUE_WIN32_SRC_WINDOW_CLASSES_H

#include <windows.h>

#include <memory>
#include <string>

namespace win32 {

struct WindowClass {
  ATOM atom = 0;
  std::string name;  // as registered
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int class_extra = 0;
  int window_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON small_icon = nullptr;
  bool system = false;

  bool IsGlobal() const { return system || (style & CS_GLOBALCLASS) != 0; }
};
using ClassPtr = std::shared_ptr<const WindowClass>;

// The class that a window made with `instance` (null: the program's own
// module) gets for `name`, a string or an atom, searched as the platform does:
// a local class of that instance, then the global classes, then the system's.
// Null when there is none.
ClassPtr FindClassForInstance(LPCSTR name, HINSTANCE instance);

}  // namespace win32

#endif
