// Numbers as text that reads the same on every platform. The C libraries'
// "%g" disagree (a negative NaN, the digits of an exponent), while
// std::to_chars is fixed by the C++ standard and computed by the C++ library
// itself, so everything the host prints goes through here.
#ifndef TRIHUE_HOST_NUMBER_TEXT_H
#define TRIHUE_HOST_NUMBER_TEXT_H

#include <cstddef>
#include <string>

#include "host/api.h"

namespace host {

// `value` rounded to `significantDigits` significant digits, in the shorter
// of fixed and scientific notation without trailing zeros: what glibc's
// "%.*g" prints, "inf", "-inf", "nan" and "-nan" included.
HOST_API std::string NumberText(double value, int significantDigits);

// Room for the longest text WriteFloatText writes, such as "-1.17549435e-38".
constexpr size_t kFloatTextCapacity = 24;

// NumberText(value, significantDigits) for a float and 1 to 9 digits, written
// at `out` (room for kFloatTextCapacity characters) without allocating;
// returns the end. Values printed in fixed notation (1e-4 <= |value| <
// 10^digits), all that a colour takes, go an exact integer way several times
// faster than std::to_chars, which writes the others.
HOST_API char* WriteFloatText(char* out, float value, int significantDigits);

}  // namespace host

#endif
