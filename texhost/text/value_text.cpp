/*
 * Turns floats and names into printable text, the names through one escaping loop that callers can
 * extend with further bytes.
 */
#include "text/value_text.h"

#include <cstdio>

namespace texhost {

std::string ValueText(float v) {
  char text[host::kFloatTextCapacity];
  return std::string(text, WriteValueText(text, v));
}

std::string QuotedText(const std::string& text) {
  std::string out = "\"";
  AppendEscapedText(out, text, "\"");
  return out + "\"";
}

void AppendEscapedText(std::string& out, std::string_view text, std::string_view alsoEscaped) {
  for (unsigned char c : text) {
    if (c == '\\' || alsoEscaped.find(char(c)) != std::string_view::npos) {
      out += '\\';
      out += char(c);
    } else if (IsControlByte(char(c))) {
      // Room for the four characters of an escape such as \x0A and the closing NUL.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(c));
      out += escape;
    } else {
      // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
      out += char(c);
    }
  }
}

}  // namespace texhost
