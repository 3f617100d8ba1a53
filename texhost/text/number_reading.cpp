#include "text/number_reading.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "text/input_excerpt.h"

namespace texhost {

bool ReadFiniteFloat(std::string_view text, float& value) {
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
  if (text.empty() || text[0] == '-') return false;
  float read = 0;
  const std::from_chars_result end = std::from_chars(text.data(), text.data() + text.size(), read, format);
  if (end.ec != std::errc() || end.ptr != text.data() + text.size() || !std::isfinite(read)) return false;
  value = negative ? -read : read;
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
  if (fault.badComponent) throw UsageError(what + ": '" + InputExcerpt(fault.component) + "' is not a finite number");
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
  if (!ReadFiniteFloat(Trimmed(text), value)) throw UsageError(what + ": '" + InputExcerpt(text) + "' is not a finite number");
  return value;
}

long ParseInteger(const std::string& text, const std::string& what, long minimum, long maximum) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (text.empty() || end != begin + text.size() || errno == ERANGE) {
    throw UsageError(what + ": '" + InputExcerpt(text) + "' is not a whole number");
  }
  if (value < minimum || value > maximum) {
    throw UsageError(what + ": " + InputExcerpt(text) + " is outside " + std::to_string(minimum) + ".." +
                     std::to_string(maximum));
  }
  return value;
}

}  // namespace texhost
