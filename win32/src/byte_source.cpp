/*
 * Serves byte ranges by absolute offset, from memory or from a file whose descriptor the object
 * holds until it is destroyed. A Read either fills the whole of `out` and returns true, or returns
 * false.
 */
#include <win32/byte_source.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

bool MemoryByteSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // The first test keeps the subtraction in the second from wrapping; offset + size could
  // overflow.
  if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
  // An empty read may come with null pointers, which memcpy must not be given.
  if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
  return true;
}

Result<std::unique_ptr<FileByteSource>> FileByteSource::Open(const std::string& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return Error{std::strerror(errno)};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    // close may overwrite errno, so the cause is saved first.
    int saved = errno;
    ::close(descriptor);
    return Error{std::strerror(saved)};
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return Error{"not a regular file"};
  }
  return std::unique_ptr<FileByteSource>(new FileByteSource(descriptor, std::uint64_t(status.st_size)));
}

FileByteSource::~FileByteSource() { ::close(descriptor_); }

bool FileByteSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset > size_ || out.size() > size_ - offset) return false;
  std::size_t done = 0;
  while (done < out.size()) {
    // pread may deliver less than asked, hence the loop, and it leaves the file position alone. A
    // failure midway leaves `out` partly filled.
    ssize_t got = ::pread(descriptor_, out.data() + done, out.size() - done, off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // an error, or the file shrank under us
    done += std::size_t(got);
  }
  return true;
}

}  // namespace win32
