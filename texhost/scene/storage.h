// Scene files on disk, read whole (they are written by files/atomic_file.h).
#ifndef TRIHUE_TEXHOST_SCENE_STORAGE_H
#define TRIHUE_TEXHOST_SCENE_STORAGE_H

#include <string>
#include <vector>

namespace texhost {

// The whole file, read in binary; throws CommandError when it cannot be read
// or is longer than maxSize.
std::vector<unsigned char> ReadWholeFile(const std::string& path, size_t maxSize);

}  // namespace texhost

#endif
