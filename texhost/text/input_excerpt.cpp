/*
 * Cuts input to a byte limit, then escapes it for a message; the public functions differ only in
 * limit and quoting.
 */
#include "text/input_excerpt.h"

#include "text/value_text.h"

namespace texhost {
namespace {

std::string Excerpt(std::string_view text, size_t limit, std::string_view alsoEscaped) {
  size_t length = text.size();
  if (length > limit) {
    // With a limit of 4, "abcé" (5 bytes) would be cut inside the é, so the length drops to 3.
    length = limit;
    // Back to the first byte of a character that would be cut.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::string excerpt;
  // The limit counts input bytes, before escaping: 40 NULs give 160 characters.
  AppendEscapedText(excerpt, text.substr(0, length), alsoEscaped);
  if (length < text.size()) excerpt += "...";
  return excerpt;
}

}  // namespace

std::string InputExcerpt(std::string_view text) { return Excerpt(text, kExcerptLength, {}); }

std::string InputExcerpt(std::string_view text, size_t length) { return Excerpt(text, length, {}); }

std::string QuotedExcerpt(std::string_view text) { return '"' + Excerpt(text, kExcerptLength, "\"") + '"'; }

}  // namespace texhost
