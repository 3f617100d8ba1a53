// Bounds-checked reading of little-endian fields from a span. The first read
// that would pass the end fails the reader: it records which field and where,
// and every later read returns zero values, so a parser checks failed() once
// per group of fields instead of after each one. An unbounded reader serves
// structures in a caller's memory, which the platform reads as far as their
// own fields say.
#ifndef TRIHUE_WIN32_SRC_BYTE_READER_H
#define TRIHUE_WIN32_SRC_BYTE_READER_H

#include <win32/name_or_ordinal.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace win32 {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}
  static ByteReader Unbounded(const void* start) {
    return ByteReader(static_cast<const std::uint8_t*>(start), SIZE_MAX);
  }

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return size_ - offset_; }
  bool at_end() const { return offset_ == size_; }
  bool failed() const { return failed_; }
  // "<field> at offset 0x<n> runs past the end" or the text given to Fail.
  const std::string& error() const { return error_; }

  std::uint8_t U8(const char* field);
  std::uint16_t U16(const char* field);
  std::uint32_t U32(const char* field);
  std::int16_t I16(const char* field) { return static_cast<std::int16_t>(U16(field)); }

  // A NUL-terminated UTF-16 string.
  std::u16string String(const char* field);
  // 0xFFFF and an ordinal, else a NUL-terminated string (a lone 0x0000 being
  // the empty one).
  NameOrOrdinal NameOrOrdinalField(const char* field);
  std::vector<std::uint8_t> Bytes(std::size_t count, const char* field);
  void Skip(std::size_t count, const char* field) { Take(count, field); }
  // Skips to the next multiple of 4 from the start of the span.
  void AlignToDword(const char* field);

  void Fail(std::string message);

 private:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Take(std::size_t count, const char* field);  // checks, then advances
  void FailPastEnd(const char* field);

  // Only offsets that a read takes are ever added to the start.
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
  bool failed_ = false;
  std::string error_;
};

// "0x1a2b", for offsets in error texts.
std::string HexOffset(std::size_t offset);

}  // namespace win32

#endif
