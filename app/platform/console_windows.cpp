/*
 * Puts the standard streams in binary mode, so that the C library leaves line ends alone, and
 * reads standard input.
 */
#include "platform/console.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/cli.h"

namespace texhost {

void UseStandardStreamsAsBytes() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

size_t ReadStandardInput(char* data, size_t size) {
  // _read returns an int, so larger sizes are cut to INT_MAX; the result may be shorter than
  // asked.
  const int got = _read(_fileno(stdin), data, unsigned(std::min<size_t>(size, INT_MAX)));
  if (got < 0) throw CommandError(std::string("cannot read standard input: ") + std::strerror(errno));
  return size_t(got);
}

}  // namespace texhost
