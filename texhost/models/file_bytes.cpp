/*
 * Sizes and reads model files, with errors that give the reason but not the path. ReadRegularFile
 * asks ModelFileSize, which adds the upper limit to RegularFileSize's checks, and then has
 * ReadFileStart fill a buffer of just that size. The file is opened anew for reading, so its
 * length is checked once more by what arrives.
 */
#include "models/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "text/errors.h"
#include "files/open_file.h"

namespace models {
namespace {

// To be called straight after the call that failed, while errno still holds its reason.
[[noreturn]] void ThrowSystemError(const char* what) {
  throw texhost::CommandError(std::string(what) + " (" + std::strerror(errno) + ")");
}

}  // namespace

// The type is asked first, since opening a FIFO waits for a writer; the C
// library then gives the reason that a file cannot be opened, in the same
// words on every platform.
uint64_t RegularFileSize(const std::string& path) {
  std::error_code error;
  const std::filesystem::path name = files::FileSystemPath(path);
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (!error && !name.empty()) {
    if (std::filesystem::is_directory(status)) throw texhost::CommandError("is a folder, not a file");
    if (!std::filesystem::is_regular_file(status)) {
      throw texhost::CommandError("is not a regular file (a device, a FIFO or the like)");
    }
    const uintmax_t size = std::filesystem::file_size(name, error);
    if (!error) return size;
  }
  // Reached when the name is empty or the system reported an error. Opening is tried for the sake
  // of its errno; if that succeeds, the earlier error is thrown instead.
  std::unique_ptr<FILE, int (*)(FILE*)> file(files::OpenFile(path, "rb"), std::fclose);
  if (!file) ThrowSystemError("cannot open");
  throw texhost::CommandError("cannot tell its size (" + error.message() + ")");
}

uint64_t ModelFileSize(const std::string& path) {
  const uint64_t size = RegularFileSize(path);
  if (size > kMaxModelFileSize) {
    throw texhost::CommandError("is " + std::to_string(size) + " bytes long, more than the " +
                                std::to_string(kMaxModelFileSize) + " that texhost reads");
  }
  return size;
}

std::string ReadRegularFile(const std::string& path) {
  // The limit is checked before the memory is taken. An empty file asks for 0 bytes, gets 0 and
  // gives an empty string.
  std::string bytes(size_t(ModelFileSize(path)), '\0');
  ReadFileStart(path, bytes.size(), bytes.data());
  return bytes;
}

void ReadFileStart(const std::string& path, size_t length, void* into) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(files::OpenFile(path, "rb"), std::fclose);
  if (!file) ThrowSystemError("cannot open");
  const size_t got = std::fread(into, 1, length, file.get());
  if (std::ferror(file.get())) ThrowSystemError("cannot read");
  // A file that shrank after it was sized ends early without a read error: 100 bytes asked and 60
  // got is reported here.
  if (got != length) {
    throw texhost::CommandError("changed while it was read: " + std::to_string(got) + " of " +
                                std::to_string(length) + " bytes came");
  }
}

}  // namespace models
