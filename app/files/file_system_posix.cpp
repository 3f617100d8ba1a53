// The atomic write's steps on POSIX systems: mkstemp, write, fsync, close,
// rename, then an fsync of the folder so that the rename survives a crash.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_system.h"

namespace files {

PathParts SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// A file that is replaced keeps its permissions; a new one gets those that
// the umask leaves.
mode_t ModeFor(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

class PosixFileSystem : public FileSystem {
 public:
  std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) override {
    const std::string targetPath = target.folder + "/" + target.name;
    path = target.folder + "/." + target.name + ".XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return LastError();
    // mkstemp makes the file private to its owner.
    if (fchmod(fd, ModeFor(targetPath)) != 0) {
      const std::error_code error = LastError();
      close(fd);
      unlink(path.c_str());
      return error;
    }
    file = fd;
    return {};
  }

  std::error_code Write(NativeFile file, const void* data, size_t size, size_t& written) override {
    ssize_t n;
    do {
      n = write(int(file), data, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return LastError();
    written = size_t(n);
    return {};
  }

  std::error_code Flush(NativeFile file) override { return fsync(int(file)) == 0 ? std::error_code() : LastError(); }
  std::error_code Close(NativeFile file) override { return close(int(file)) == 0 ? std::error_code() : LastError(); }

  std::error_code Replace(const std::string& from, const std::string& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return LastError();
    // The new file is in place whatever the folder's fsync answers.
    const int folder = open(SplitPath(to).folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
    return {};
  }

  std::error_code Remove(const std::string& path) override {
    return unlink(path.c_str()) == 0 ? std::error_code() : LastError();
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace files
