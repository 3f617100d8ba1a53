/*
 * Decodes integers, strings, names and byte runs from memory while moving a single offset forward.
 * Take does the bounds check and the advance, so the integer reads look back from the new offset
 * to the bytes just taken. Once a read has failed, Take refuses every later one.
 */
#include "byte_reader.h"

#include <cstdio>

namespace win32 {

std::string HexOffset(std::size_t offset) {
  // Room for "0x", the 16 hex digits of a 64-bit offset and the NUL.
  char text[2 + 16 + 1];
  std::snprintf(text, sizeof text, "0x%zx", offset);
  return text;
}

void ByteReader::Fail(std::string message) {
  if (failed_) return;  // the first fault is the one worth reporting
  failed_ = true;
  error_ = std::move(message);
}

void ByteReader::FailPastEnd(const char* field) {
  Fail(std::string(field) + " at offset " + HexOffset(offset_) + " runs past the end");
}

bool ByteReader::Take(std::size_t count, const char* field) {
  if (failed_) return false;
  // Compared with what remains, not added to the offset, so that a huge count cannot wrap round.
  if (count > remaining()) {
    FailPastEnd(field);
    return false;
  }
  offset_ += count;
  return true;
}

std::uint8_t ByteReader::U8(const char* field) {
  if (!Take(1, field)) return 0;
  return data_[offset_ - 1];
}

std::uint16_t ByteReader::U16(const char* field) {
  if (!Take(2, field)) return 0;
  const std::uint8_t* p = data_ + offset_ - 2;
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t ByteReader::U32(const char* field) {
  if (!Take(4, field)) return 0;
  const std::uint8_t* p = data_ + offset_ - 4;
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::u16string ByteReader::String(const char* field) {
  std::u16string text;
  const std::size_t start = offset_;
  while (!failed_) {
    if (remaining() < 2) {
      // U16 has already moved the offset, so it goes back to where the reported string starts. An
      // odd last byte also ends here.
      offset_ = start;
      Fail(std::string(field) + " at offset " + HexOffset(start) + " has no terminating NUL");
      break;
    }
    char16_t c = static_cast<char16_t>(U16(field));
    if (c == 0) break;
    text.push_back(c);
  }
  return failed_ ? std::u16string() : text;
}

NameOrOrdinal ByteReader::NameOrOrdinalField(const char* field) {
  if (failed_) return {};
  // The bytes FF FF 0D 04 give ordinal 0x040D, 1037. With fewer than two bytes left, String
  // reports the failure.
  if (remaining() >= 2 && data_[offset_] == 0xFF && data_[offset_ + 1] == 0xFF) {
    offset_ += 2;
    std::uint16_t ordinal = U16(field);
    return failed_ ? NameOrOrdinal() : NameOrOrdinal(ordinal);
  }
  return NameOrOrdinal(String(field));
}

std::vector<std::uint8_t> ByteReader::Bytes(std::size_t count, const char* field) {
  const std::size_t start = offset_;
  if (!Take(count, field)) return {};
  return {data_ + start, data_ + offset_};
}

void ByteReader::AlignToDword(const char* field) {
  // The outer % 4 turns a full step into none: offset 6 skips 2 bytes, offset 8 skips 0.
  Skip((4 - offset_ % 4) % 4, field);
}

}  // namespace win32
