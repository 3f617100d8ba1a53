// Text typed at a console, in UTF-8. A console hands a program bytes in its
// input code page, which has no room for most names; ReadConsoleW gives the
// text as it was typed, in UTF-16. Windows only.
#ifndef TRIHUE_TEXHOST_CONSOLE_INPUT_WINDOWS_H
#define TRIHUE_TEXHOST_CONSOLE_INPUT_WINDOWS_H

#include <windows.h>

#include <cstddef>
#include <string>

namespace texhost {

class ConsoleInput {
 public:
  // Whether `input` is a console's input.
  static bool IsConsole(HANDLE input);

  explicit ConsoleInput(HANDLE input) : input_(input) {}

  // Up to `size` bytes of what was typed, waiting until a line has come; 0
  // at the end, which a line that begins with Ctrl+Z makes, as ReadFile
  // makes it of a console. Throws CommandError "cannot read standard input:
  // REASON".
  size_t Read(char* data, size_t size);

 private:
  // Reads the next line (or as much of it as a read takes) into pending_.
  void ReadMore();

  HANDLE input_;
  std::string pending_;
  // The first half of a surrogate pair that a read ended with.
  std::wstring highSurrogate_;
  bool ended_ = false;
};

}  // namespace texhost

#endif
