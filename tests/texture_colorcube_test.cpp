/*
 * Holds the vector forms of the colour cube's blend and normalisation to the same results as their
 * scalar forms, bit for bit, over many random inputs salted with awkward values. Two further tests
 * check known answers: the corners and middle of a box, and the clamping of channels.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "host/printers.h"
#include "texture/colorcube.h"

namespace {

// Comparing bits tells 0 from -0 and lets a NaN equal an identical NaN, neither of which == does.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Values that exercise the blend's edges: zeros of both signs, NaN, the
// infinities, tiny and huge magnitudes, and ordinary colours.
const float kSpecial[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 1e-30f, -1e-30f, 3e38f,
                          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 0.0019607841968536377f};

// About one draw in four is a special value. The rest run from -0.5 to 1.5, so that ordinary
// inputs also fall on both sides of the unit range.
float Draw(std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 3);
  std::uniform_real_distribution<float> unit(-0.5f, 1.5f);
  std::uniform_int_distribution<size_t> special(0, std::size(kSpecial) - 1);
  return pick(rng) == 0 ? kSpecial[special(rng)] : unit(rng);
}

TEST(ColorCube, VectorBlendRoundsExactlyAsTheScalarSteps) {
  // A fixed seed, so that a failure comes back when the same build runs again.
  std::mt19937 rng(20261222);
  for (int n = 0; n < 200000; ++n) {
    AColor c[4];
    for (AColor& color : c) color = AColor(Draw(rng), Draw(rng), Draw(rng), Draw(rng));
    // Tripling takes nx further outside the unit range, and turns 3e38 into infinity.
    const float nx = Draw(rng) * 3, ny = Draw(rng), nz = Draw(rng);
    const AColor scalar = colorcube::BlendScalar(c[0], c[1], c[2], c[3], nx, ny, nz);
    const AColor vector = colorcube::Blend(c[0], c[1], c[2], c[3], nx, ny, nz);
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(Bits(scalar[k]), Bits(vector[k]))
          << "channel " << k << " of " << c[0] << c[1] << c[2] << c[3] << " at " << nx << "," << ny << "," << nz;
    }
  }
}

TEST(ColorCube, VectorNormalisationRoundsExactlyAsTheScalarSteps) {
  std::mt19937 rng(7);
  for (int n = 0; n < 200000; ++n) {
    const Point3 p(Draw(rng) * 40, Draw(rng) * 7, Draw(rng));
    // The corners are drawn independently, so a box may be inverted, flat or not a number along an
    // axis, and both forms must still agree.
    Box3 box(Point3(Draw(rng) * -10, Draw(rng), Draw(rng)), Point3(Draw(rng) * 10, Draw(rng), Draw(rng)));
    const Point3 scalar = colorcube::NormalizeScalar(p, box);
    const Point3 vector = colorcube::Normalize(p, box);
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(Bits(scalar[k]), Bits(vector[k])) << "axis " << k << " of " << p << " in " << box;
    }
  }
}

TEST(ColorCube, NormalisationIsZeroAtTheMinimumAndOneAtTheMaximum) {
  // The sides are 8, 4 and 0.5 long, and the last point lies 4, 2 and 0.25 from the minimum, which
  // is half of each. These values are exact in binary, so the results can be compared without a
  // tolerance.
  const Box3 box(Point3(-3, 0, 2), Point3(5, 4, 2.5f));
  EXPECT_EQ(colorcube::Normalize(box.pmin, box), Point3(0, 0, 0));
  EXPECT_EQ(colorcube::Normalize(box.pmax, box), Point3(1, 1, 1));
  EXPECT_EQ(colorcube::Normalize(Point3(1, 2, 2.25f), box), Point3(0.5f, 0.5f, 0.5f));
}

TEST(ColorCube, BlendClampsEveryChannelIntoTheUnitRange) {
  // With black at the origin and pure primaries, red follows nx, green ny and blue nz. So an nx of
  // 2 shows as red clamped to 1, and -1 on each axis gives black.
  const AColor black(0, 0, 0, 1), red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  struct Case {
    float nx, ny, nz;
    AColor expected;
  } cases[] = {
      {2, 0.5f, 0.5f, {1, 0.5f, 0.5f, 1}},
      {-1, -1, -1, {0, 0, 0, 1}},
      {std::numeric_limits<float>::quiet_NaN(), 0.25f, 0.75f, {0, 0, 0, 1}},  // 0 × NaN is NaN too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nx << "," << c.ny << "," << c.nz);
    EXPECT_EQ(colorcube::Blend(black, red, green, blue, c.nx, c.ny, c.nz), c.expected);
  }
}

}  // namespace
