// Windows of texhost's own classes. Each class is registered once, with the
// program's own module; each window finds the object it belongs to in its
// user data, stored from lpCreateParams at WM_NCCREATE.
#ifndef TRIHUE_TEXHOST_PROGRAM_WINDOW_H
#define TRIHUE_TEXHOST_PROGRAM_WINDOW_H

#include <windows.h>

namespace texhost {

struct ProgramWindowClass {
  const char* name;
  WNDPROC procedure;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
};

struct ProgramWindow {
  DWORD exStyle;
  DWORD style;
  const char* title;
  int x, y, width, height;
  HWND parent;
  HMENU menuOrId;  // a child's control identifier
  void* owner;     // what the procedure finds with OwnerOf
};

// Registers the class unless it is already, then creates the window; throws
// CommandError naming `what` when either fails.
HWND CreateProgramWindow(const ProgramWindowClass& windowClass, const ProgramWindow& window, const char* what);

// The object that the window belongs to: null before WM_NCCREATE and once the
// owner has cleared the user data.
template <class Owner>
Owner* OwnerOf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

}  // namespace texhost

#endif
