#include "host/number_text.h"

#include <algorithm>
#include <charconv>

namespace host {

std::string NumberText(double value, int significantDigits) {
  // Room for the longest general form: a sign, "0.000" before the digits of a
  // small number, or a point and "e-308" among and after them. A negative
  // count means the default of six.
  std::string text(size_t(std::max(significantDigits, 6)) + 16, '\0');
  const std::to_chars_result end =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, significantDigits);
  text.resize(size_t(end.ptr - text.data()));
  return text;
}

}  // namespace host
