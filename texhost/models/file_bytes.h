// The files that models are read from, read whole: regular files only, so
// that a folder is named as one and a FIFO or a device never leaves texhost
// waiting or reading without end.
#ifndef TRIHUE_TEXHOST_MODELS_FILE_BYTES_H
#define TRIHUE_TEXHOST_MODELS_FILE_BYTES_H

#include <cstdint>
#include <string>

namespace models {

// The most that texhost reads of one model file or buffer file: 2 GiB - 1.
constexpr uint64_t kMaxModelFileSize = 0x7FFFFFFF;

// The size of the regular file at `path`. Throws texhost::CommandError with
// what is wrong (no such file, a folder, not a regular file), without the
// path, which the caller names as it knows it.
uint64_t RegularFileSize(const std::string& path);

// The size of the regular file at `path`, refused as RegularFileSize refuses
// it and when it is longer than kMaxModelFileSize.
uint64_t ModelFileSize(const std::string& path);

// The bytes of the file at `path`, refused as ModelFileSize refuses it.
std::string ReadRegularFile(const std::string& path);

// The first `length` bytes of the file at `path`, into `into`; the caller has
// seen that the file has them.
void ReadFileStart(const std::string& path, size_t length, void* into);

}  // namespace models

#endif
