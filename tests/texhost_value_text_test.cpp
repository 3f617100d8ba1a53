// Values as texhost prints them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "text/value_text.h"

namespace {

TEST(ValueText, NineDigitsAndZeroWithoutASign) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Nine significant digits are enough to tell any two floats apart, which is why a third shows
  // its rounding as 0.333333343. 16777216 has eight digits and is written out, while 1e9 would
  // need ten and takes an exponent. Zero loses its sign, but infinity and NaN keep theirs.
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

TEST(QuotedText, EscapesWhatCouldEndTheQuoteOrTheLine) {
  // A backslash is doubled, so that text which already holds \x0A cannot be mistaken for an
  // escaped line feed.
  const struct {
    std::string name;
    const char* text;
  } cases[] = {
      {"Map #1", "\"Map #1\""},
      {"", "\"\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"a\nb\rc\td\x1B\x7F", "\"a\\x0Ab\\x0Dc\\x09d\\x1B\\x7F\""},
      {"caf\xC3\xA9 \xFF", "\"caf\xC3\xA9 \xFF\""},  // bytes above 0x7F as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(texhost::QuotedText(c.name), c.text);
  }
}

}  // namespace
