/*
 * Turns console input in UTF-16 into a stream of UTF-8 bytes. Read hands out what pending_ holds
 * and calls ReadMore only while that is empty, so a line longer than the caller's buffer is spread
 * over several calls.
 */
#include "platform/console_input_windows.h"

#include <algorithm>
#include <optional>

#include "text/errors.h"
#include "files/windows_names.h"
#include "platform/system_error.h"

namespace texhost {

bool ConsoleInput::IsConsole(HANDLE input) {
  DWORD mode = 0;
  return GetConsoleMode(input, &mode);
}

size_t ConsoleInput::Read(char* data, size_t size) {
  while (pending_.empty() && !ended_) ReadMore();
  const size_t taken = std::min(size, pending_.size());
  std::copy_n(pending_.data(), taken, data);
  pending_.erase(0, taken);
  return taken;
}

void ConsoleInput::ReadMore() {
  wchar_t typed[4096];
  DWORD got = 0;
  if (!ReadConsoleW(input_, typed, DWORD(std::size(typed)), &got, nullptr)) {
    throw CommandError("cannot read standard input: " + SystemErrorText(GetLastError()));
  }
  // Ctrl+Z does not count after a held high surrogate, which shows that this read continues a
  // line.
  if (got == 0 || (highSurrogate_.empty() && typed[0] == L'\x1A')) {
    ended_ = true;
    return;
  }
  std::wstring text = highSurrogate_ + std::wstring(typed, got);
  highSurrogate_.clear();
  // A read may end inside a pair, such as D83D before DE00; the first half waits for the next
  // read, as it has no UTF-8 alone.
  if (text.back() >= 0xD800 && text.back() < 0xDC00) {
    highSurrogate_ = text.back();
    text.pop_back();
  }
  const std::optional<std::string> utf8 = files::Utf8FromWide(text);
  if (!utf8) throw CommandError("cannot read standard input: what was typed is not valid Unicode");
  pending_ += *utf8;
}

}  // namespace texhost
