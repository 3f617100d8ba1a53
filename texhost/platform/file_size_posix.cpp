/*
 * Asks fstat about the open descriptor, and leaves size untouched when it returns false.
 */
#include <sys/stat.h>

#include "platform/file_size.h"

namespace texhost {

bool SizeOfRegularFile(FILE* file, uint64_t& size) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = uint64_t(st.st_size);
  return true;
}

}  // namespace texhost
