// Input quoted in a message: short whatever the input's size, and readable
// whatever its bytes.
#ifndef TRIHUE_TEXHOST_INPUT_EXCERPT_H
#define TRIHUE_TEXHOST_INPUT_EXCERPT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace texhost {

// At most this many bytes of the input appear in an excerpt.
constexpr size_t kExcerptLength = 40;

// `text`, or its first kExcerptLength bytes and "..." (not cutting a UTF-8
// character), with control characters as \xHH and the backslash doubled, as
// QuotedText escapes them, so that a NUL or a line end shows.
std::string InputExcerpt(std::string_view text);
// The same with at most `length` bytes of the input, for a library's message
// that may quote a file.
std::string InputExcerpt(std::string_view text, size_t length);
// The excerpt in double quotes, a quote in it escaped as QuotedText escapes
// it: for names, which messages quote so.
std::string QuotedExcerpt(std::string_view text);

}  // namespace texhost

#endif
