// FindWindowA: the first top-level window in z-order, shown or hidden, of the
// class (a name or an atom) and with the title (compared without regard to
// case) that are given; a null class or title matches any.
#include <win32/text.h>

#include "class_atoms.h"
#include "errors.h"
#include "window_registry.h"

namespace win32 {
namespace {

bool Matches(const WindowData& d, ATOM atom, LPCSTR title) {
  return (!atom || d.window_class->atom == atom) && (!title || EqualsIgnoringCase(std::string_view(d.text), title));
}

}  // namespace
}  // namespace win32

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
  const ATOM atom = className ? win32::FindClassAtom(className) : 0;
  if (className && !atom) return win32::Fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
  win32::WindowRegistry& registry = win32::WindowRegistry::Instance();
  for (HWND window : registry.TopLevelWindows()) {
    bool found = false;
    registry.With(window, [&](win32::WindowData& d) { found = win32::Matches(d, atom, windowName); });
    if (found) return window;
  }
  return win32::Fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
}
