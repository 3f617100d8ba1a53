#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "text/errors.h"

namespace texhost {

// The C library writes a character device unbuffered (a console, but also
// NUL or, on Wine, a Unix device such as /dev/full), and the reason of a
// write that fails inside a printf is gone by the end of the command. Fully
// buffered, the writes happen at the flushes, which keep the reason. A real
// console keeps its unbuffered writes, so that what is typed there is
// answered at once.
void UseStandardStreamsAsBytes() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

size_t ReadStandardInput(char* data, size_t size) {
  const int got = _read(_fileno(stdin), data, unsigned(std::min<size_t>(size, INT_MAX)));
  if (got < 0) throw CommandError(std::string("cannot read standard input: ") + std::strerror(errno));
  return size_t(got);
}

}  // namespace texhost
