#include "commands/value_text.h"

#include <cstdio>

#include "host/number_text.h"

namespace texhost {

// Adding +0 turns -0 into +0 and leaves every other value as it is.
std::string ValueText(float v) { return host::NumberText(double(v + 0.0f), 9); }

std::string QuotedText(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(c));
      out += escape;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace texhost
