#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/errors.h"

namespace texhost {

// The C library writes the bytes as they are here, and buffers standard
// output but for a terminal, where it writes each line as it ends.
void UseStandardStreamsAsBytes() {}

size_t ReadStandardInput(char* data, size_t size) {
  while (true) {
    const ssize_t got = read(STDIN_FILENO, data, size);
    if (got >= 0) return size_t(got);
    if (errno != EINTR) throw CommandError(std::string("cannot read standard input: ") + std::strerror(errno));
  }
}

}  // namespace texhost
