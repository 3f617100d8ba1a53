// Numbers read from what a person or a file writes: options, script lines,
// points on standard input. Each failure is a UsageError that quotes the
// input as InputExcerpt does.
#ifndef TRIHUE_TEXHOST_TEXT_NUMBER_READING_H
#define TRIHUE_TEXHOST_TEXT_NUMBER_READING_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/errors.h"

namespace texhost {

// A number as strtof reads it in the C locale (a sign, decimal or 0x
// hexadecimal digits, an exponent), subnormals included; false where the
// text is not all one finite float.
bool ReadFiniteFloat(std::string_view text, float& value);

// What stands in the way of reading "1,2.5,-3" as `count` numbers: the first
// component that is no finite number (blanks and tabs around each, and a
// carriage return at the end, are ignored), else the wrong number of them.
struct FloatsFault {
  bool badComponent = false;
  std::string_view component;  // the first that is no finite number
  size_t components = 0;       // how many the text has
  size_t expected = 0;
  bool Any() const { return badComponent || components != expected; }
};
// Fills the first `count` values; the fault is empty where there was none.
FloatsFault ScanFloats(std::string_view text, float* values, size_t count);
// The usage error for a fault, its message beginning with `what`.
[[noreturn]] void ThrowFloatsFault(const FloatsFault& fault, std::string_view text, const std::string& what);

// "1,2.5,-3" as exactly `count` finite numbers into `values`; `what()` names
// the argument in the error and is only called for one.
template <class What>
void ParseFloatsInto(std::string_view text, float* values, size_t count, const What& what) {
  const FloatsFault fault = ScanFloats(text, values, count);
  if (fault.Any()) ThrowFloatsFault(fault, text, what());
}

// The same as a vector; `what` names the argument in the error.
std::vector<float> ParseFloats(std::string_view text, size_t count, const std::string& what);
float ParseFloat(std::string_view text, const std::string& what);
long ParseInteger(const std::string& text, const std::string& what, long minimum, long maximum);

}  // namespace texhost

#endif
