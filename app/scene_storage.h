// Scene files on disk: written atomically, read whole.
#ifndef TRIHUE_APP_SCENE_STORAGE_H
#define TRIHUE_APP_SCENE_STORAGE_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace texhost {

// The system calls that an atomic write makes, so that tests can make any of
// them fail. Each returns what its POSIX namesake returns.
class FileSystem {
 public:
  virtual ~FileSystem();
  virtual int MakeTemp(std::string& pathTemplate);  // mkstemp; fills in the name
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
};
FileSystem& RealFileSystem();

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to
// disk and renames it over `path`, so that `path` holds either its old
// contents or all of the new ones. Throws CommandError naming the step that failed;
// the temporary file is removed then.
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         FileSystem& fs = RealFileSystem());

// The whole file; throws CommandError when it cannot be read or is longer than maxSize.
std::vector<unsigned char> ReadWholeFile(const std::string& path, size_t maxSize);

}  // namespace texhost

#endif
