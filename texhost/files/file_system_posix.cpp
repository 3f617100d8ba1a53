// The atomic write's steps on POSIX systems: mkstemp, write, fsync, close,
// rename, then an fsync of the folder so that the rename survives a crash.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "files/file_system.h"

namespace files {

PathParts SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Names are bytes here, mostly UTF-8: a character's later bytes are
// 10xxxxxx, and the cut goes back to its first.
std::string LeadingBytes(const std::string& name, size_t size) {
  if (name.size() <= size) return name;
  size_t end = size;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

namespace {

// As many links as Linux follows in one path.
constexpr int kMaxLinks = 40;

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

// What the link at `path` points to, as a path from here.
std::error_code ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
  if (n < 0) return LastError();
  if (size_t(n) == buffer.size()) return std::make_error_code(std::errc::filename_too_long);
  target.assign(buffer.data(), size_t(n));
  const std::string folder = SplitPath(path).folder;
  if (!target.empty() && target[0] != '/' && folder != ".") target = (folder == "/" ? "/" : folder + "/") + target;
  return {};
}

// The longest name that the folder's file system takes.
size_t NameLimit(const std::string& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? size_t(limit) : size_t(NAME_MAX);
}

class PosixFileSystem : public FileSystem {
 public:
  // Whatever the links lead to, stat tells what it is, also through links
  // that name no path (/dev/stdout into a pipe). A file to replace, or none
  // yet, is found by following the links one by one.
  std::error_code Locate(const std::string& path, Destination& destination) override {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      destination = {path, true};
      return {};
    }
    destination = {path, false};
    for (int links = 0; lstat(destination.path.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++links) {
      if (links == kMaxLinks) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
      std::string target;
      if (const std::error_code error = ReadLink(destination.path, target)) return error;
      destination.path = target;
    }
    return {};
  }

  // The temporary is named after the target, as far as its name may be long.
  std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) override {
    const std::string targetPath = target.folder + "/" + target.name;
    const std::string suffix = ".XXXXXX";
    const size_t room = NameLimit(target.folder) - 1 - suffix.size();
    path = target.folder + "/." + LeadingBytes(target.name, room) + suffix;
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

  std::error_code OpenInPlace(const std::string& path, NativeFile& file) override {
    int fd;
    do {
      fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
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
