/*
 * Registers a window class the first time its name is used, then makes a window of it, and turns
 * either failure into a CommandError.
 */
#include "material_editor/program_window.h"

#include <string>

#include "text/errors.h"

namespace texhost {
namespace {

// Must follow the failed call directly, before another call replaces the last error.
[[noreturn]] void Fail(const char* what, const char* step) {
  throw CommandError(std::string("the ") + what + " cannot be " + step + " (error " + std::to_string(GetLastError()) +
                     ")");
}

}  // namespace

HWND CreateProgramWindow(const ProgramWindowClass& windowClass, const ProgramWindow& window, const char* what) {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  WNDCLASSA known{};
  // A name already registered keeps its first procedure, background and cursor; those passed later
  // are ignored.
  if (!GetClassInfoA(program, windowClass.name, &known)) {
    WNDCLASSA registered{};
    registered.lpfnWndProc = windowClass.procedure;
    registered.hInstance = program;
    registered.hbrBackground = windowClass.background;
    registered.hCursor = windowClass.cursor;
    registered.lpszClassName = windowClass.name;
    if (!RegisterClassA(&registered)) Fail(what, "registered");
  }
  // The owner travels as the creation parameter, which the procedure receives before this call
  // returns.
  HWND made = CreateWindowExA(window.exStyle, windowClass.name, window.title, window.style, window.x, window.y,
                              window.width, window.height, window.parent, window.menuOrId, program, window.owner);
  if (!made) Fail(what, "created");
  return made;
}

}  // namespace texhost
