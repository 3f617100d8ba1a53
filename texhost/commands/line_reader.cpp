/*
 * Reads a stream character by character into the caller's string until a line feed, the length
 * limit, the end or an error.
 */
#include "commands/line_reader.h"

#include <cerrno>
#include <cstring>

#include "commands/cli.h"

namespace texhost {

bool LineReader::Next(std::string& line) {
  line.clear();
  // Cleared so that an older error isn't reported; a failure that sets no errno becomes EIO.
  errno = 0;
  for (int c = std::getc(in_); c != EOF; c = std::getc(in_)) {
    if (c == '\n') return true;
    line += char(c);
    if (line.size() > maxLength_ + 1) return true;
  }
  if (std::ferror(in_)) {
    const int error = errno != 0 ? errno : EIO;
    throw CommandError("cannot read " + source_ + ": " + std::strerror(error));
  }
  return !line.empty();
}

}  // namespace texhost
