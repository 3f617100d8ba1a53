/*
 * Builds repeatable lists of float bit patterns, kept as integers so that NaN payloads and the
 * sign of zero stay exact. In NumberSweep the helpers append to one vector, and AddEveryExponent
 * shares its fixed-seed generator with the random tail, so one more draw there changes the whole
 * tail.
 */
#include "support/number_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kMantissaBits = 0x007FFFFFu;
constexpr uint32_t kMantissaLimit = 1u << 24;  // every odd m below it is a float exactly

uint32_t BitsOf(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

void AddBothSigns(std::vector<uint32_t>& out, uint32_t bits) {
  out.push_back(bits & ~kSignBit);
  out.push_back(bits | kSignBit);
}

void AddEveryExponent(std::vector<uint32_t>& out, std::mt19937& random) {
  for (uint32_t exponent = 0; exponent <= 0xFF; ++exponent) {
    const uint32_t m1 = uint32_t(random()), m2 = uint32_t(random()), m3 = uint32_t(random());
    const uint32_t mantissas[] = {0, 1, 0x400000, kMantissaBits - 1, kMantissaBits, m1, m2, m3};
    for (uint32_t m : mantissas) AddBothSigns(out, exponent << 23 | (m & kMantissaBits));
  }
}

void AddDenormalEdges(std::vector<uint32_t>& out) {
  for (int bit = 0; bit < 23; ++bit) {
    AddBothSigns(out, 1u << bit);
    // Bit 0 gives pattern 0 here, which adds both zeros.
    AddBothSigns(out, (1u << bit) - 1);
  }
}

uint64_t Power(uint64_t base, int exponent) {
  uint64_t p = 1;
  while (exponent-- > 0) p *= base;
  return p;
}

// m / 2^k is exactly m·5^k / 10^k. For odd m and k ≥ 1 the digits of m·5^k end
// in 5, so when m·5^k has digits + 1 of them the value lies exactly halfway
// between two numbers of `digits` significant digits. (For k = 0 the same
// holds of integers ending in 5.)
void AddHalfwayValues(std::vector<uint32_t>& out, int digits) {
  const uint64_t low = Power(10, digits), high = Power(10, digits + 1);
  for (int k = 0; Power(5, k) < high; ++k) {
    const uint64_t scale = Power(5, k);
    // With 6 digits and k = 1, m may run from 200000 to 1999999; the first odd one is 200001, and
    // 200001 / 2 = 100000.5 lies halfway between 100000 and 100001.
    uint64_t first = (low + scale - 1) / scale, last = std::min((high - 1) / scale, uint64_t(kMantissaLimit - 1));
    const uint64_t step = k == 0 ? 10 : 2;
    const uint64_t phase = k == 0 ? 5 : 1;
    first += (phase + step - first % step) % step;
    // With 9 digits and k = 0, first is already above 2^24. Leaving here also keeps the unsigned
    // last - first from wrapping.
    if (first > last) continue;
    last -= (last - first) % step;
    const uint64_t count = (last - first) / step;
    for (uint64_t i = 0; i <= 8; ++i) {
      // Nine steps from first to last, both included. Few candidates give repeats: 6 digits and k
      // = 9 leave only m = 1, 3 and 5.
      const uint64_t m = first + count * i / 8 * step;
      AddBothSigns(out, BitsOf(std::ldexp(float(m), -k)));
    }
  }
}

}  // namespace

float FloatFromBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::vector<uint32_t> NumberSweep(size_t randomPatterns) {
  std::mt19937 random(20260101);
  std::vector<uint32_t> out;
  AddEveryExponent(out, random);
  AddDenormalEdges(out);
  AddHalfwayValues(out, 6);
  AddHalfwayValues(out, 9);
  for (size_t i = 0; i < randomPatterns; ++i) out.push_back(uint32_t(random()));
  return out;
}

std::vector<uint32_t> FixedNotationSweep(size_t count) {
  constexpr uint32_t kLowestExponent = 127 - 18, kExponents = 18 + 34;
  std::mt19937 random(20261222);
  std::vector<uint32_t> out;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t bits = uint32_t(random());
    // Keeps the sign and mantissa and folds the exponent field into 109 to 160, which rules out
    // zeros, denormals, infinities and NaNs. Field 130 becomes 109 + 130 % 52 = 135, a magnitude
    // from 2^8 up to 2^9.
    out.push_back((bits & (kSignBit | kMantissaBits)) | (kLowestExponent + (bits >> 23 & 0xFF) % kExponents) << 23);
  }
  for (int power = -6; power <= 10; ++power) {
    const uint32_t nearest = BitsOf(float(std::pow(10.0, power)));
    // Neighbouring patterns are neighbouring floats, even across a change of exponent.
    for (uint32_t bits = nearest - 64; bits <= nearest + 64; ++bits) AddBothSigns(out, bits);
  }
  return out;
}
