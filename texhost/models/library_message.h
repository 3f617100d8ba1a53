// A model library's own error text in a message: its first line, short and
// with control characters escaped, since it may quote the file.
#ifndef TRIHUE_TEXHOST_MODELS_LIBRARY_MESSAGE_H
#define TRIHUE_TEXHOST_MODELS_LIBRARY_MESSAGE_H

#include <string>
#include <string_view>

#include "text/input_excerpt.h"

namespace models {

// Long enough for the libraries' sentences, short enough for a line.
constexpr size_t kLibraryMessageLength = 160;

inline std::string LibraryMessage(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  std::string_view line = text.substr(0, end);
  while (!line.empty() && (line.back() == ' ' || line.back() == '.')) line.remove_suffix(1);
  return texhost::InputExcerpt(line, kLibraryMessageLength);
}

}  // namespace models

#endif
