#include "commands/input_excerpt.h"

#include "commands/value_text.h"

namespace texhost {
namespace {

std::string Excerpt(std::string_view text, std::string_view alsoEscaped) {
  size_t length = text.size();
  if (length > kExcerptLength) {
    length = kExcerptLength;
    // Back to the first byte of a character that would be cut.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::string excerpt;
  AppendEscapedText(excerpt, text.substr(0, length), alsoEscaped);
  if (length < text.size()) excerpt += "...";
  return excerpt;
}

}  // namespace

std::string InputExcerpt(std::string_view text) { return Excerpt(text, {}); }

std::string QuotedExcerpt(std::string_view text) { return '"' + Excerpt(text, "\"") + '"'; }

}  // namespace texhost
