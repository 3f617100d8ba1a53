#include "commands/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "commands/cli.h"

namespace texhost {

std::string StandardOutputError(int error) {
  return std::string("cannot write standard output: ") + std::strerror(error);
}

// std::cout writes through stdout (its flush is stdout's), so stdout's
// error flag covers both, and stdout is flushed first for the reason. A write
// that failed before (a flush of the buffer on the way, or MinGW's printf,
// which writes at once) lost its bytes; its reason is then the errno it
// left, the C library's last error, as nothing but more failing writes comes
// between in practice.
void CheckStandardOutput() {
  const int earlier = errno;
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = flushed ? earlier : errno;
  std::cout.flush();
  if (flushed && !std::ferror(stdout) && !std::cout.bad()) return;
  throw CommandError(StandardOutputError(error != 0 ? error : EIO));
}

}  // namespace texhost
