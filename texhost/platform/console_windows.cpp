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
#include <system_error>
#include <thread>

#include "platform/console_input_windows.h"
#include "text/errors.h"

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

bool WriteAll(HANDLE pipe, const char* data, size_t size) {
  for (DWORD written = 0; size > 0; data += written, size -= written) {
    if (!WriteFile(pipe, data, DWORD(size), &written, nullptr)) return false;
  }
  return true;
}

// Standard input from a console becomes a pipe that a thread of its own
// fills with what is typed, in UTF-8 (ConsoleInput), and closes where the
// console's input ends: the C library's stream, _read and ReadFile all read
// it alike, as bytes from any other standard input. The console's own bytes
// are in its code page, which has no room for most names. Where a step
// fails, standard input stays the console.
// The thread reads a handle of its own, as the descriptor's goes with it.
void TakeTypedInputAsUtf8() {
  const HANDLE process = GetCurrentProcess();
  HANDLE console = nullptr, readEnd = nullptr, writeEnd = nullptr;
  if (!ConsoleInput::IsConsole(GetStdHandle(STD_INPUT_HANDLE)) ||
      !DuplicateHandle(process, GetStdHandle(STD_INPUT_HANDLE), process, &console, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return;
  }
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return void(CloseHandle(console));
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(readEnd), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    CloseHandle(console);
    return;
  }
  try {
    std::thread([console, writeEnd] {
      ConsoleInput typed(console);
      char buffer[4096];
      try {
        while (const size_t got = typed.Read(buffer, sizeof buffer)) {
          if (!WriteAll(writeEnd, buffer, got)) break;
        }
      } catch (const CommandError& e) {
        std::fprintf(stderr, "texhost: error: %s\n", e.what());
        std::fflush(stderr);
      }
      CloseHandle(writeEnd);
      CloseHandle(console);
    }).detach();
  } catch (const std::system_error&) {
    _close(descriptor);
    CloseHandle(writeEnd);
    CloseHandle(console);
    return;
  }
  _dup2(descriptor, _fileno(stdin));
  _close(descriptor);
  SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdin))));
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
  TakeTypedInputAsUtf8();
}

size_t ReadStandardInput(char* data, size_t size) {
  const int got = _read(_fileno(stdin), data, unsigned(std::min<size_t>(size, INT_MAX)));
  if (got < 0) throw CommandError(std::string("cannot read standard input: ") + std::strerror(errno));
  return size_t(got);
}

}  // namespace texhost
