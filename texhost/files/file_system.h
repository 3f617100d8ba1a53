// The system calls that an atomic write makes, behind an interface so that
// tests can make any of them fail. The build links the platform's own
// implementation (file_system_posix.cpp or file_system_windows.cpp).
#ifndef TRIHUE_TEXHOST_FILES_FILE_SYSTEM_H
#define TRIHUE_TEXHOST_FILES_FILE_SYSTEM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace files {

// A file open for writing: a descriptor on POSIX systems, a HANDLE on Windows.
using NativeFile = std::intptr_t;

// A path as its folder ("." when it names none) and the name in it (empty
// when the path ends in a separator), by the platform's path syntax.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitPath(const std::string& path);

// The longest start of `name` that has at most `size` bytes and ends between
// two characters, in the encoding of the platform's file names.
std::string LeadingBytes(const std::string& name, size_t size);

// Where the bytes written to a path go.
struct Destination {
  // The file itself: the path, or the file that its symbolic links lead to
  // (which need not exist yet).
  std::string path;
  // A FIFO, a device or the like, which is written into as it is; anything
  // else is replaced by a new regular file.
  bool inPlace = false;
  // A folder is there, which no write replaces.
  bool folder = false;
};

// Each step answers with the system's error, or with none.
class FileSystem {
 public:
  virtual ~FileSystem();
  // Follows the symbolic links of `path` to the file that a write reaches.
  virtual std::error_code Locate(const std::string& path, Destination& destination) = 0;
  // A new file in the folder of `target` that no other caller can have
  // made, open for writing, with the permissions that `target` has or that a
  // new file would get; `path` is set to its name, which is no longer than
  // the folder's file system takes.
  virtual std::error_code CreateTemporary(const PathParts& target, std::string& path, NativeFile& file) = 0;
  // Opens the existing file at `path` for writing as it is, for a
  // destination that is written in place.
  virtual std::error_code OpenInPlace(const std::string& path, NativeFile& file) = 0;
  // Writes some of the bytes, at least one unless it fails; `written` says how many.
  virtual std::error_code Write(NativeFile file, const void* data, size_t size, size_t& written) = 0;
  // Waits until what was written is on the disk.
  virtual std::error_code Flush(NativeFile file) = 0;
  virtual std::error_code Close(NativeFile file) = 0;
  // Puts `from` in the place of `to` in one step that nothing sees half done,
  // and makes that durable.
  virtual std::error_code Replace(const std::string& from, const std::string& to) = 0;
  virtual std::error_code Remove(const std::string& path) = 0;
};

// The platform's own.
FileSystem& SystemFileSystem();

}  // namespace files

#endif
