// Values as texhost prints them.
#include <gtest/gtest.h>

#include <limits>

#include "commands/value_text.h"

namespace {

// Nine significant digits are enough to tell any two floats apart, hence 0.333333343 for a third.
// Only zero loses its sign: negative infinity and a negated NaN keep theirs.
TEST(ValueText, NineDigitsAndZeroWithoutASign) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {-1.5f, "-1.5"},
      {0.583333373f, "0.583333373"},
      {1.0f / 3.0f, "0.333333343"},
      {16777216.0f, "16777216"},
      {1e9f, "1e+09"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {-nan, "-nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(texhost::ValueText(c.value), c.text);
  }
}

}  // namespace
