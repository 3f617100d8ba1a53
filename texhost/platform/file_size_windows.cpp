// _fstat64, whose size has 64 bits also in the 32-bit build.
#include <sys/stat.h>

#include "platform/file_size.h"

namespace texhost {

bool SizeOfRegularFile(FILE* file, uint64_t& size) {
  struct _stat64 st;
  if (_fstat64(_fileno(file), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = uint64_t(st.st_size);
  return true;
}

}  // namespace texhost
