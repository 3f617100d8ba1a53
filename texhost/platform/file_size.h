// The size of a file that is open, for a reader that bounds what it reads.
#ifndef TRIHUE_TEXHOST_FILE_SIZE_H
#define TRIHUE_TEXHOST_FILE_SIZE_H

#include <cstdint>
#include <cstdio>

namespace texhost {

// The bytes that the regular file open as `file` holds; false for anything
// else (a pipe, a device), whose size only reading tells.
bool SizeOfRegularFile(FILE* file, uint64_t& size);

}  // namespace texhost

#endif
