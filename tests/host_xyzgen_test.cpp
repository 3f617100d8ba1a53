/*
 * Runs the default coordinate generator on one fixed shading point and compares the point it maps
 * to. Tests change the generator through its parameter block, then call Update, which takes the
 * time, and GetXYZ, which takes only the shade context. The fixture builds a new generator for
 * each test, while animate mode is global to the host and is switched off again after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/mtlbase.h"
#include "host/paramblock.h"
#include "host/printers.h"
#include "support/point_context.h"

namespace {

// The generator's block: 0 coordinate system, 1 offset, 2 tiling, 3 angles.
IParamBlock* BlockOf(XYZGen* gen) { return dynamic_cast<IParamBlock*>(gen->GetReference(0)); }

class XYZGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gen = GetNewDefaultXYZGen();
    ASSERT_NE(gen, nullptr);
    holder.Reset(gen);
    // The object and world points differ in every component, so a mapped result shows which space
    // it came from.
    sc.pointObject = Point3(3, -4, 5.5f);
    sc.derivObject = Point3(0.25f, 0, -1);
    sc.pointWorld = Point3(100, 200, 300);
    sc.derivWorld = Point3(1, 1, 1);
  }
  void TearDown() override { host::SetAnimateMode(false); }
  // Update has to come first: GetXYZ has no time argument, so the time can reach it only through
  // the generator's state.
  Point3 Map(TimeValue t = 0, Point3* dp = nullptr) {
    Interval valid = kForeverInterval;
    gen->Update(t, valid);
    Point3 p, d;
    gen->GetXYZ(sc, p, d);
    if (dp) *dp = d;
    return p;
  }

  XYZGen* gen = nullptr;
  host::RefHolder holder;
  TestShadeContext sc;
};

TEST_F(XYZGenTest, DefaultIsObjectSpaceUnchanged) {
  Point3 dp;
  EXPECT_EQ(Map(0, &dp), Point3(3, -4, 5.5f));
  EXPECT_EQ(dp, Point3(0.25f, 0, -1));
  EXPECT_EQ(gen->Requirements(0), kRequiresObjectPoint | kRequiresDerivative);
  EXPECT_EQ(gen->Validity(0), kForeverInterval);
}

TEST_F(XYZGenTest, WorldSpaceSelectable) {
  BlockOf(gen)->SetValue(0, 0, 1);
  EXPECT_EQ(Map(), Point3(100, 200, 300));
  EXPECT_EQ(gen->Requirements(0), kRequiresWorldPoint | kRequiresDerivative);
}

TEST_F(XYZGenTest, OffsetTilingAndRotation) {
  BlockOf(gen)->SetValue(1, 0, Point3(1, 2, 3));
  BlockOf(gen)->SetValue(2, 0, Point3(2, 2, 2));
  // Tiling applies before the offset: 3*2+1 = 7, -4*2+2 = -6 and 5.5*2+3 = 14. The other order
  // would give 8 for x.
  EXPECT_EQ(Map(), Point3(7, -6, 14));
  // Offset and tiling go back to neutral so that the rotation acts alone, taking (3, -4) to (4,
  // 3).
  BlockOf(gen)->SetValue(1, 0, Point3(0, 0, 0));
  BlockOf(gen)->SetValue(2, 0, Point3(1, 1, 1));
  BlockOf(gen)->SetValue(3, 0, Point3(0, 0, 90));  // a quarter turn about Z: x → y
  const Point3 p = Map();
  EXPECT_NEAR(p.x, 4, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(p.z, 5.5, 1e-5);
}

TEST_F(XYZGenTest, UpdateNarrowsByAnimatedParameters) {
  host::SetAnimateMode(true);
  // With animate mode on, a value set at time 200 becomes a key, and the offset moves from 0 at
  // time 0 to 10 at time 200. Halfway, at 100, it is 5, so x is 3+5 = 8, and the value holds for
  // that tick alone.
  BlockOf(gen)->SetValue(1, 200, Point3(10, 0, 0));
  host::SetAnimateMode(false);
  Interval valid = kForeverInterval;
  gen->Update(100, valid);
  EXPECT_EQ(valid, Interval(100, 100));
  Point3 p, dp;
  gen->GetXYZ(sc, p, dp);
  EXPECT_EQ(p, Point3(8, -4, 5.5f));
}

TEST_F(XYZGenTest, ResetRestoresTheDefaults) {
  BlockOf(gen)->SetValue(1, 0, Point3(1, 2, 3));
  // Shows that the offset took effect, without which the check after Reset would prove nothing.
  EXPECT_NE(Map(), sc.pointObject);
  gen->Reset();
  EXPECT_EQ(Map(), sc.pointObject);
}

}  // namespace
