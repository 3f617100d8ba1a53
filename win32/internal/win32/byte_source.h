// Random access to the bytes of a file or of a buffer, so that a reader can
// take the parts it needs of a large file without loading all of it.
#ifndef TRIHUE_WIN32_BYTE_SOURCE_H
#define TRIHUE_WIN32_BYTE_SOURCE_H

#include <windows.h>
#include <win32/result.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace win32 {

class WIN32_API ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Fills out from offset; false if the range is not wholly inside the source
  // or cannot be read.
  virtual bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

// A view of bytes that the caller keeps alive.
class WIN32_API MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// A regular file, open for reading until the source is destroyed.
class WIN32_API FileByteSource : public ByteSource {
 public:
  // The error gives the system's reason, e.g. "No such file or directory".
  static Result<std::unique_ptr<FileByteSource>> Open(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  std::uint64_t size() const override { return size_; }
  bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  FileByteSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  int descriptor_;
  std::uint64_t size_;
};

}  // namespace win32

#endif
