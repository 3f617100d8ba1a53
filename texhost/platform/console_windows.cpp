#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/cli.h"

namespace texhost {

namespace {

bool IsConsole(DWORD standardHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standardHandle), &mode);
}

UINT consoleCodePage = 0;

void GiveBackConsoleCodePage() { SetConsoleOutputCP(consoleCodePage); }

// The console takes the bytes written to it as UTF-8 while the program runs,
// and has its own code page again once it has ended: the code page belongs
// to the console, which the shell and later programs share.
void ShowUtf8OnTheConsole() {
  const UINT own = GetConsoleOutputCP();
  if (own == 0 || own == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
  consoleCodePage = own;
  std::atexit(GiveBackConsoleCodePage);
}

}  // namespace

// The C library writes a character device unbuffered (a console, but also
// NUL or, on Wine, a Unix device such as /dev/full), and the reason of a
// write that fails inside a printf is gone by the end of the command. Fully
// buffered, the writes happen at the flushes, which keep the reason; what is
// typed at a console is still answered at once, as eval and edit flush after
// each answer. A console gets each flush whole, so that it never sees a
// UTF-8 character in two writes (Wine's shows each half as U+FFFD): standard
// error too, where everything that writes to it flushes.
void UseStandardStreamsAsBytes() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  const bool errorsOnConsole = IsConsole(STD_ERROR_HANDLE);
  if (errorsOnConsole) std::setvbuf(stderr, nullptr, _IOFBF, 1 << 12);
  if (errorsOnConsole || IsConsole(STD_OUTPUT_HANDLE)) ShowUtf8OnTheConsole();
}

size_t ReadStandardInput(char* data, size_t size) {
  const int got = _read(_fileno(stdin), data, unsigned(std::min<size_t>(size, INT_MAX)));
  if (got < 0) throw CommandError(std::string("cannot read standard input: ") + std::strerror(errno));
  return size_t(got);
}

}  // namespace texhost
