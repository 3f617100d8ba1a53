// Floats, as their bit patterns, that a number formatter must get right.
#ifndef TRIHUE_TESTS_SUPPORT_NUMBER_SWEEP_H
#define TRIHUE_TESTS_SUPPORT_NUMBER_SWEEP_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Both signs of: every exponent with the smallest, middle and largest
// mantissas and a few random ones (denormals, infinities and NaNs with several
// payloads among them), every one-bit and all-ones denormal, values exactly
// halfway between two neighbours of 6 or of 9 significant digits; then
// `randomPatterns` random bit patterns. The same list on every platform.
std::vector<uint32_t> NumberSweep(size_t randomPatterns);

// `count` random floats of both signs from 2^-18 to 2^34, about the range
// that "%.9g" prints in fixed notation (1e-4 to 1e9) and beyond it, then each
// power of ten from 1e-6 to 1e10 with the floats around it.
std::vector<uint32_t> FixedNotationSweep(size_t count);

// The float with these bits.
float FloatFromBits(uint32_t bits);

#endif
