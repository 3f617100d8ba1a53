// The colour-to-swatch conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialog/color_ref.h"

namespace {

struct ChannelCase {
  const char* name;
  float channel;
  BYTE expected;
};

// A channel is scaled by 255 and halves go up: 0.5 gives 127.5, hence 128. Values out of range
// stop at 0 or 255, and NaN becomes 0.
TEST(ColorToColorRef, EachChannelRoundsHalvesUpInDoublePrecisionAndSaturates) {
  const ChannelCase cases[] = {
      {"zero", 0.0f, 0},
      {"one", 1.0f, 255},
      {"a half", 0.5f, 128},
      {"just below the first half step", 0.0019607841968536377f, 0},  // a float sum would give 1
      {"the first half step", float(0.5 / 255.0) + 1e-9f, 1},
      {"just below the last half step", float(254.5 / 255.0) - 1e-6f, 254},
      {"above one saturates", 1.5f, 255},
      {"below zero saturates", -0.1f, 0},
      {"far out of range", 1e30f, 255},
      {"negative infinity", -std::numeric_limits<float>::infinity(), 0},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is tried in all three channels with the other two at zero, so comparing the whole
    // value also shows a spill into a neighbouring byte.
    EXPECT_EQ(ColorToColorRef(Color(c.channel, 0, 0)), COLORREF(c.expected));
    EXPECT_EQ(ColorToColorRef(Color(0, c.channel, 0)), COLORREF(c.expected) << 8);
    EXPECT_EQ(ColorToColorRef(Color(0, 0, c.channel)), COLORREF(c.expected) << 16);
  }
}

TEST(ColorToColorRef, ChannelsLandAsBbggrr) {
  EXPECT_EQ(ColorToColorRef(Color(0, 0, 0)), 0x00000000u);
  EXPECT_EQ(ColorToColorRef(Color(1, 1, 1)), 0x00FFFFFFu);
  // Red fills the low byte with FF, green's half gives 80 in the middle, and blue leaves the high
  // byte 0.
  EXPECT_EQ(ColorToColorRef(Color(1, 0.5f, 0)), 0x000080FFu);
}

TEST(ColorToColorRef, EveryByteComesBackFromItsOwnColor) {
  for (int v = 0; v < 256; ++v) {
    // The three channels take different values, for example 200, 55 and 100 when v is 200, so
    // swapped channels would show as well as a rounding loss.
    const Color c(COLORREF(RGB(v, 255 - v, v / 2)));
    EXPECT_EQ(ColorToColorRef(c), COLORREF(RGB(v, 255 - v, v / 2))) << v;
  }
}

}  // namespace
