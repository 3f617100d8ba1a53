#include "host/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace host {
namespace {

constexpr uint64_t kPowersOfTen[] = {1,           10,           100,           1000,         10000,
                                     100000,      1000000,      10000000,      100000000,    1000000000,
                                     10000000000, 100000000000, 1000000000000, 10000000000000};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* WriteGeneral(char* out, char* end, double value, int significantDigits) {
  return std::to_chars(out, end, value, std::chars_format::general, significantDigits).ptr;
}

// The digits of a value in fixed notation: `digits` significant ones, the
// first of them worth 10^exponent, trailing zeros of the fraction dropped.
char* WriteFixed(char* out, bool negative, uint32_t digitValue, int digits, int exponent) {
  char text[16];
  int i = digits;
  for (; i >= 2; i -= 2) {
    std::memcpy(text + i - 2, kDigitPairs + 2 * (digitValue % 100), 2);
    digitValue /= 100;
  }
  if (i == 1) text[0] = char('0' + digitValue);
  int used = digits;
  const int integerDigits = exponent >= 0 ? exponent + 1 : 0;
  while (used > integerDigits && text[used - 1] == '0') --used;
  if (negative) *out++ = '-';
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    std::memcpy(out, text, size_t(used));
    return out + used;
  }
  std::memcpy(out, text, size_t(integerDigits));
  out += integerDigits;
  if (used > integerDigits) {
    *out++ = '.';
    std::memcpy(out, text + integerDigits, size_t(used - integerDigits));
    out += used - integerDigits;
  }
  return out;
}

}  // namespace

std::string NumberText(double value, int significantDigits) {
  // Room for the longest general form: a sign, "0.000" before the digits of a
  // small number, or a point and "e-308" among and after them. A negative
  // count means the default of six.
  std::string text(size_t(std::max(significantDigits, 6)) + 16, '\0');
  text.resize(size_t(WriteGeneral(text.data(), text.data() + text.size(), value, significantDigits) - text.data()));
  return text;
}

// A normal float is m·2^e with m below 2^24. In fixed notation its decimal
// exponent E lies in -4..digits-1, so with q = digits-1-E (0..12) the product
// m·10^q stays below 2^64 and m·2^e·10^q is that product shifted by e bits,
// rounded half to even on the bits shifted out, exactly as printf rounds.
char* WriteFloatText(char* out, float value, int significantDigits) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biasedExponent = int(bits >> 23 & 0xFF);
  const int digits = significantDigits;
  if (biasedExponent != 0 && biasedExponent != 0xFF && digits >= 1 && digits <= 9) {
    const uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int e = biasedExponent - 150;
    const int binaryExponent = biasedExponent - 127;
    // floor(binaryExponent·log10 2): a lower bound of E, off by at most one
    // (and one more where rounding carries into a new digit).
    for (int exponent = (binaryExponent * 78913) >> 18; exponent >= -4 && exponent < digits; ++exponent) {
      const uint64_t scaled = m * kPowersOfTen[digits - 1 - exponent];
      uint64_t digitValue;
      if (e >= 0) {
        digitValue = scaled << e;
      } else {
        const uint64_t rest = scaled & ((uint64_t(1) << -e) - 1), half = uint64_t(1) << (-e - 1);
        digitValue = scaled >> -e;
        if (rest > half || (rest == half && (digitValue & 1))) ++digitValue;
      }
      // Below 10^9, so 32 bits hold the digits.
      if (digitValue < kPowersOfTen[digits]) return WriteFixed(out, bits >> 31, uint32_t(digitValue), digits, exponent);
    }
  }
  return WriteGeneral(out, out + kFloatTextCapacity, value, significantDigits);
}

}  // namespace host
