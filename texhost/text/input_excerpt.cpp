#include "text/input_excerpt.h"

#include "text/value_text.h"

namespace texhost {

std::string InputExcerpt(std::string_view text) {
  size_t length = text.size();
  if (length > kExcerptLength) {
    length = kExcerptLength;
    // Back to the first byte of a character that would be cut.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::string excerpt;
  AppendEscapedText(excerpt, text.substr(0, length));
  if (length < text.size()) excerpt += "...";
  return excerpt;
}

}  // namespace texhost
