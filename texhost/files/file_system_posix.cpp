// The atomic write's steps on POSIX systems: a new file made with O_EXCL,
// write, fsync, close, rename, then an fsync of the folder so that the rename
// survives a crash. The temporary file is named relative to its folder, so
// that a target whose path is as long as the system takes can have one
// beside it.
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// A path's folder, open for the calls made relative to it, and the name in
// it: such a call reaches a name whose whole path is longer than the system
// takes, as a temporary's is beside a target whose path is nearly as long.
// O_PATH needs no right to read the folder, as a call by path needs none.
class FolderEntry {
 public:
  explicit FolderEntry(const std::string& path) : FolderEntry(SplitPath(path)) {}
  explicit FolderEntry(const PathParts& parts) : name_(parts.name) {
    do {
      folder_ = open(parts.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (folder_ < 0 && errno == EINTR);
    if (folder_ < 0) error_ = LastError();
  }
  ~FolderEntry() {
    if (folder_ >= 0) close(folder_);
  }
  FolderEntry(const FolderEntry&) = delete;
  FolderEntry& operator=(const FolderEntry&) = delete;

  std::error_code Error() const { return error_; }
  int Folder() const { return folder_; }
  const char* Name() const { return name_.c_str(); }

 private:
  int folder_ = -1;
  std::string name_;
  std::error_code error_;
};

// A file that is replaced keeps its permissions; a new one gets those that
// the umask leaves.
mode_t ModeFor(const FolderEntry& target) {
  struct stat st;
  if (fstatat(target.Folder(), target.Name(), &st, 0) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Six letters or digits that no one can foresee, as mkstemp chooses them.
std::string RandomSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned long long> counter{0};
  unsigned long long bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != ssize_t(sizeof bits)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    bits = (static_cast<unsigned long long>(now.tv_nsec) << 20) ^ static_cast<unsigned long long>(now.tv_sec) ^
           static_cast<unsigned long long>(getpid()) * 2654435761ull;
  }
  bits ^= counter++ * 0x9E3779B97F4A7C15ull;
  std::string suffix;
  for (int i = 0; i < 6; ++i, bits /= 62) suffix += kLetters[bits % 62];
  return suffix;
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
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      destination = {path, true};
      return {};
    }
    destination = {path, false, exists && S_ISDIR(st.st_mode)};
    for (int links = 0; lstat(destination.path.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++links) {
      if (links == kMaxLinks) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
      std::string target;
      if (const std::error_code error = ReadLink(destination.path, target)) return error;
      destination.path = target;
    }
    return {};
  }

  // The temporary is named after the target, as far as its name may be long,
  // and made with O_EXCL, so that no file that was there is opened; names
  // are tried until one is new.
  std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) override {
    const FolderEntry entry(target);
    if (entry.Error()) return entry.Error();
    const size_t room = NameLimit(target.folder) - 1 - 7;  // a dot before, a dot and six letters after
    const std::string stem = "." + LeadingBytes(target.name, room) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = stem + RandomSuffix();
      int fd;
      do {
        fd = openat(entry.Folder(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
      } while (fd < 0 && errno == EINTR);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return LastError();
      path = target.folder + "/" + name;
      // The file is made private to its owner until it has its permissions.
      if (fchmod(fd, ModeFor(entry)) != 0) {
        const std::error_code error = LastError();
        close(fd);
        unlinkat(entry.Folder(), name.c_str(), 0);
        return error;
      }
      file = fd;
      return {};
    }
    return std::make_error_code(std::errc::file_exists);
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
    const FolderEntry source(from), target(to);
    if (source.Error()) return source.Error();
    if (target.Error()) return target.Error();
    if (renameat(source.Folder(), source.Name(), target.Folder(), target.Name()) != 0) return LastError();
    // The new file is in place whatever the folder's fsync answers.
    const int folder = openat(target.Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
    return {};
  }

  std::error_code Remove(const std::string& path) override {
    const FolderEntry entry(path);
    if (entry.Error()) return entry.Error();
    return unlinkat(entry.Folder(), entry.Name(), 0) == 0 ? std::error_code() : LastError();
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace files
