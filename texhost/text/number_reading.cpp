#include "text/number_reading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "text/input_excerpt.h"

namespace texhost {

namespace {

// The whole of `text` as strtof reads a number, into `value`: errc() when it
// is one, result_out_of_range when it is one beyond a float's range,
// invalid_argument otherwise.
std::errc ReadFloatText(std::string_view text, float& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::chars_format format = std::chars_format::general;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    format = std::chars_format::hex;
    text.remove_prefix(2);
  }
  // from_chars takes a minus sign of its own, which here would be a second.
  if (text.empty() || text[0] == '-') return std::errc::invalid_argument;
  float read = 0;
  const std::from_chars_result end = std::from_chars(text.data(), text.data() + text.size(), read, format);
  if (end.ptr != text.data() + text.size()) return std::errc::invalid_argument;
  if (end.ec != std::errc()) return end.ec;
  value = negative ? -read : read;
  return std::errc();
}

// Why `component` is no finite float, in a message's words.
std::string NotAFloatText(std::string_view component) {
  float value = 0;
  if (ReadFloatText(component, value) == std::errc::result_out_of_range) {
    return "'" + InputExcerpt(component) + "' is outside the range of a float (magnitudes from about 1.4e-45 to " +
           "3.4e38, and 0)";
  }
  return "'" + InputExcerpt(component) + "' is not a finite number";
}

}  // namespace

bool ReadFiniteFloat(std::string_view text, float& value) {
  float read = 0;
  if (ReadFloatText(text, read) != std::errc() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

namespace {

std::string_view Trimmed(std::string_view part) {
  const size_t first = part.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return part.substr(first, part.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

FloatsFault ScanFloats(std::string_view text, float* values, size_t count) {
  FloatsFault fault;
  fault.expected = count;
  for (size_t start = 0;; ++fault.components) {
    const size_t comma = text.find(',', start);
    const std::string_view part = Trimmed(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    float value = 0;
    if (!ReadFiniteFloat(part, value)) {
      fault.badComponent = true;
      fault.component = part;
      return fault;
    }
    if (fault.components < count) values[fault.components] = value;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  ++fault.components;
  return fault;
}

void ThrowFloatsFault(const FloatsFault& fault, std::string_view text, const std::string& what) {
  if (fault.badComponent) throw UsageError(what + ": " + NotAFloatText(fault.component));
  throw UsageError(what + ": '" + InputExcerpt(text) + "' has " + std::to_string(fault.components) +
                   " component(s), " + std::to_string(fault.expected) + " expected");
}

std::vector<float> ParseFloats(std::string_view text, size_t count, const std::string& what) {
  std::vector<float> values(count);
  ParseFloatsInto(text, values.data(), count, [&] { return what; });
  return values;
}

float ParseFloat(std::string_view text, const std::string& what) {
  float value = 0;
  if (!ReadFiniteFloat(Trimmed(text), value)) throw UsageError(what + ": " + NotAFloatText(Trimmed(text)));
  return value;
}

// Read digit by digit rather than by strtol, whose long has 32 bits on
// Windows and 64 here: a number too large for any type is outside the range
// all the same, and says so alike on every platform.
long ParseInteger(const std::string& text, const std::string& what, long minimum, long maximum) {
  size_t i = 0;
  // Blanks before the number, as strtol takes them.
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t firstDigit = i;
  // The magnitude, held at a bound beyond every range once it passes it.
  constexpr unsigned long long kBeyond = 1ull << 62;
  unsigned long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude > kBeyond / 10 ? kBeyond : std::min(kBeyond, magnitude * 10 + unsigned(text[i] - '0'));
  }
  if (i == firstDigit || i != text.size()) {
    throw UsageError(what + ": '" + InputExcerpt(text) + "' is not a whole number");
  }
  const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (value < minimum || value > maximum) {
    throw UsageError(what + ": " + InputExcerpt(text) + " is outside " + std::to_string(minimum) + ".." +
                     std::to_string(maximum));
  }
  return long(value);
}

}  // namespace texhost
