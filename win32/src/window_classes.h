// The window classes: the predefined ones and those registered at run time.
#ifndef TRIHUE_WIN32_SRC_WINDOW_CLASSES_H
#define TRIHUE_WIN32_SRC_WINDOW_CLASSES_H

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

struct WindowClass {
  std::string name;  // as registered
  WNDPROC procedure = nullptr;
};

// The class registered under `name`, compared without regard to case.
std::optional<WindowClass> FindWindowClass(std::string_view name);

}  // namespace win32

#endif
