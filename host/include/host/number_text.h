// Numbers as text that reads the same on every platform. The C libraries'
// "%g" disagree (a negative NaN, the digits of an exponent), while
// std::to_chars is fixed by the C++ standard and computed by the C++ library
// itself, so everything the host prints goes through here.
#ifndef TRIHUE_HOST_NUMBER_TEXT_H
#define TRIHUE_HOST_NUMBER_TEXT_H

#include <string>

#include "host/api.h"

namespace host {

// `value` rounded to `significantDigits` significant digits, in the shorter
// of fixed and scientific notation without trailing zeros: what glibc's
// "%.*g" prints, "inf", "-inf", "nan" and "-nan" included.
HOST_API std::string NumberText(double value, int significantDigits);

}  // namespace host

#endif
