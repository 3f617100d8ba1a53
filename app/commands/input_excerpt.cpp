/*
 * Cuts a text to at most kExcerptLength bytes without splitting a UTF-8 character, then escapes
 * backslashes and control bytes, and marks a cut with "...".
 */
#include "commands/input_excerpt.h"

#include <cstdio>

namespace texhost {

std::string InputExcerpt(std::string_view text) {
  size_t length = text.size();
  if (length > kExcerptLength) {
    length = kExcerptLength;
    // Back to the first byte of a character that would be cut.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::string excerpt;
  for (size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Doubled so that a backslash in the text cannot be confused with the start of an escape.
    if (byte == '\\') {
      excerpt += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Four characters, such as \x0A, and the terminating null.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(byte));
      excerpt += escape;
    } else {
      excerpt += char(byte);
    }
  }
  if (length < text.size()) excerpt += "...";
  return excerpt;
}

}  // namespace texhost
