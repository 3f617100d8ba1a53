/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * reads files whole up to a size limit. TempFile owns the descriptor and the temporary name, so an
 * exception at any step after its construction closes and removes what was made. Most system calls
 * go through FileSystem, while those for permissions and for syncing the folder are made directly.
 */
#include "scene_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli.h"

namespace texhost {

FileSystem::~FileSystem() = default;
int FileSystem::MakeTemp(std::string& pathTemplate) { return mkstemp(pathTemplate.data()); }
ssize_t FileSystem::Write(int fd, const void* data, size_t size) { return write(fd, data, size); }
int FileSystem::Sync(int fd) { return fsync(fd); }
int FileSystem::Close(int fd) { return close(fd); }
int FileSystem::Rename(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str());
}
int FileSystem::Unlink(const std::string& path) { return unlink(path.c_str()); }

FileSystem& RealFileSystem() {
  static FileSystem fs;
  return fs;
}

namespace {

// "a" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// New files get the permissions that the umask leaves; a file that is
// replaced keeps its own.
mode_t ModeFor(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Removes the temporary file unless the write completed.
class TempFile {
 public:
  // For "/a/b" the template is "/a/.b.XXXXXX". Sharing the target's folder matters because rename
  // does not work across file systems.
  TempFile(FileSystem& fs, const std::string& target)
      : fs_(fs), path_(Folder(target) + "/." + BaseName(target) + ".XXXXXX") {
    fd_ = fs_.MakeTemp(path_);
    if (fd_ < 0) Fail("cannot create a temporary file in " + Folder(target));
  }
  ~TempFile() {
    if (fd_ >= 0) fs_.Close(fd_);
    if (!done_) fs_.Unlink(path_);
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  void CloseFile() {
    const int fd = fd_;
    // Cleared before the close is tried, so that the destructor does not close the same number
    // again when Fail throws.
    fd_ = -1;
    if (fs_.Close(fd) != 0) Fail("cannot close " + path_);
  }
  void Done() { done_ = true; }

  // Reads errno, so it has to be called before another system call can change it.
  [[noreturn]] static void Fail(const std::string& what) {
    throw CommandError(what + " (" + std::strerror(errno) + ")");
  }

 private:
  FileSystem& fs_;
  std::string path_;
  int fd_ = -1;
  bool done_ = false;
};

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, FileSystem& fs) {
  const mode_t mode = ModeFor(path);
  TempFile temp(fs, path);
  size_t written = 0;
  while (written < bytes.size()) {
    // A write may take only part of the data: if 6 of 10 bytes go out, the next pass offers the
    // remaining 4. An interrupted call is tried again.
    const ssize_t n = fs.Write(temp.fd(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) TempFile::Fail("cannot write " + temp.path());
    written += size_t(n);
  }
  // mkstemp creates the file for its owner alone, so the wanted mode is set before the file
  // appears under its final name.
  if (fchmod(temp.fd(), mode) != 0) TempFile::Fail("cannot set the permissions of " + temp.path());
  // Flushing and closing both come before the rename, so an error in either still leaves the
  // target untouched.
  if (fs.Sync(temp.fd()) != 0) TempFile::Fail("cannot flush " + temp.path() + " to disk");
  temp.CloseFile();
  if (fs.Rename(temp.path(), path) != 0) TempFile::Fail("cannot rename " + temp.path() + " to " + path);
  // The temporary name is gone after the rename, so the destructor must no longer unlink it.
  temp.Done();
  // Make the rename itself durable; the new file is in place whatever this answers.
  const int folder = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

std::vector<unsigned char> ReadWholeFile(const std::string& path, size_t maxSize) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw CommandError(path + ": cannot open (" + std::strerror(errno) + ")");
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Tested before the append, so bytes never holds more than maxSize; a file of exactly maxSize
    // bytes is accepted.
    if (bytes.size() + n > maxSize) {
      std::fclose(file);
      throw CommandError(path + ": longer than " + std::to_string(maxSize) + " bytes");
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) throw CommandError(path + ": cannot read (" + std::strerror(errno) + ")");
  return bytes;
}

}  // namespace texhost
