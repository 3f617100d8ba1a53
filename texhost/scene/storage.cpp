/*
 * Reads a file into memory as a whole, up to a given size, and reports failures as a CommandError
 * that begins with the path.
 */
#include "scene/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/open_file.h"
#include "platform/file_size.h"
#include "text/errors.h"

namespace texhost {

std::vector<unsigned char> ReadWholeFile(const std::string& path, size_t maxSize) {
  FILE* file = files::OpenFile(path, "rb");
  if (!file) throw CommandError(path + ": cannot open (" + std::strerror(errno) + ")");
  const auto refuseAsTooLong = [&] {
    std::fclose(file);
    throw CommandError(path + ": longer than " + std::to_string(maxSize) + " bytes");
  };
  // A file too large is refused from its size, unread; a pipe, by what it gives.
  uint64_t size = 0;
  if (SizeOfRegularFile(file, size) && size > maxSize) refuseAsTooLong();
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Tested before the bytes are added, so the result never exceeds maxSize. This also catches a
    // file that grows after its size was asked.
    if (bytes.size() + n > maxSize) refuseAsTooLong();
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  // A read of 0 bytes means the end or an error, and the stream can only be asked which before it
  // is closed.
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) throw CommandError(path + ": cannot read (" + std::strerror(errno) + ")");
  return bytes;
}

}  // namespace texhost
