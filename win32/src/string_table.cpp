/*
 * Picks one string out of a string table block by reading past those before it, as their lengths
 * alone tell where it starts.
 */
#include "string_table.h"

#include "byte_reader.h"

namespace win32 {

std::optional<std::u16string> StringOfBlock(std::span<const std::uint8_t> block, WORD id) {
  ByteReader reader(block);
  // Id 18 skips two strings, as 18 % 16 is 2.
  for (unsigned skipped = 0; skipped < id % 16u; ++skipped) {
    const std::uint16_t length = reader.U16("string length");
    reader.Bytes(std::size_t(length) * 2, "string");
  }
  const std::uint16_t length = reader.U16("string length");
  const std::vector<std::uint8_t> bytes = reader.Bytes(std::size_t(length) * 2, "string");
  // Must come before the loop, which indexes 2 * length bytes.
  if (reader.failed()) return std::nullopt;
  std::u16string text(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) text[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return text;
}

}  // namespace win32
