// The host's standard sub-maps: checker and noise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/class_directory.h"
#include "host/clone.h"
#include "host/printers.h"
#include "maps/solid_pattern_map.h"
#include "support/point_context.h"

using texhost::kCheckerPattern;
using texhost::kNoisePattern;
using texhost::SolidPattern;
using texhost::SolidPatternMap;

namespace {

const Color kRed(1, 0, 0), kBlue(0, 0, 1);

// Holds one map at a time and a shading context whose object-space point is the position to
// evaluate.
class PatternMapTest : public ::testing::Test {
 protected:
  // The holder takes the new map in place of the one before, so a pointer from an earlier Make
  // must not be used afterwards. The block is filled before Update, as evaluation shows the values
  // of the last Update.
  SolidPatternMap* Make(const SolidPattern& pattern, float size) {
    auto* map = new SolidPatternMap(pattern);
    holder.Reset(map);
    Block(map)->SetValue(SolidPatternMap::kColor1, 0, kRed);
    Block(map)->SetValue(SolidPatternMap::kColor2, 0, kBlue);
    Block(map)->SetValue(SolidPatternMap::kSize, 0, size);
    Interval valid = kForeverInterval;
    map->Update(0, valid);
    return map;
  }
  // Reference 1 is the parameter block. The cast gives null for anything else, and the callers use
  // the result unchecked.
  static IParamBlock* Block(Texmap* map) { return dynamic_cast<IParamBlock*>(map->GetReference(1)); }
  AColor At(Texmap* map, Point3 p) {
    sc.pointObject = p;
    return map->EvalColor(sc);
  }

  host::RefHolder holder;
  TestShadeContext sc;
};

// The expected colours follow the sum of the three coordinates, each divided by the size and
// rounded down: even is the first colour, odd the second. (15, 5, 5) gives 1 + 0 + 0, blue; (-5,
// -5, 5) gives -1 - 1 + 0, red. At -0.001 rounding down gives -1, blue, where rounding towards
// zero would give 0 and red. A boundary such as x = 10 belongs to the cube above it.
TEST_F(PatternMapTest, CheckerAlternatesCubesOfTheTwoColours) {
  SolidPatternMap* map = Make(kCheckerPattern, 10);
  const struct {
    Point3 p;
    Color expected;
  } kCases[] = {
      {{5, 5, 5}, kRed},    {{15, 5, 5}, kBlue},  {{-5, 5, 5}, kBlue}, {{-5, -5, 5}, kRed},
      {{-5, -5, -5}, kBlue}, {{0, 0, 0}, kRed},   {{10, 0, 0}, kBlue}, {{-0.001f, 0, 0}, kBlue},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.p));
    EXPECT_EQ(At(map, c.p), AColor(c.expected.r, c.expected.g, c.expected.b, 1.0f));
  }
}

TEST_F(PatternMapTest, ASizeOfZeroOrLessDrawsTheFinestPatternWithoutFailing) {
  // NaN compares false with everything, so a test for size <= 0 alone does not catch it.
  for (float size : {0.0f, -3.0f, std::nanf("")}) {
    SCOPED_TRACE(size);
    SolidPatternMap* map = Make(kCheckerPattern, size);
    const AColor c = At(map, Point3(0.5f, 0.25f, 0.125f));
    EXPECT_TRUE(c == AColor(1, 0, 0, 1) || c == AColor(0, 0, 1, 1)) << c;
  }
}

// With red first and blue second, the blue channel is the weight w itself and red is 1 - w, so
// blue alone is measured below.
TEST_F(PatternMapTest, NoiseStaysBetweenTheColoursAndVariesSmoothly) {
  SolidPatternMap* map = Make(kNoisePattern, 5);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 500; ++i) {
    // The 500 points run from (-90, -20, 40) to about (94.6, 34.9, -74.8), so each axis is crossed
    // from one sign to the other.
    const Point3 p(i * 0.37f - 90, i * 0.11f - 20, 40 - i * 0.23f);
    const AColor c = At(map, p);
    // Red falls as blue rises: c = red + (blue - red) * w.
    EXPECT_FLOAT_EQ(c.r + c.b, 1.0f) << p;
    EXPECT_EQ(c.g, 0.0f);
    lowest = std::min(lowest, c.b);
    highest = std::max(highest, c.b);
    // 0.001 is 1/5000 of the pattern's size: a jump at the border of two noise cells would show as
    // a difference above 0.01.
    const AColor nearby = At(map, p + Point3(0.001f, 0, 0));
    EXPECT_NEAR(nearby.b, c.b, 0.01f) << p;
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 1.0f);
  EXPECT_GT(highest - lowest, 0.5f) << "a pattern, not a constant";
}

TEST_F(PatternMapTest, AnEditOfTheBlockShowsAfterTheNextUpdate) {
  SolidPatternMap* map = Make(kCheckerPattern, 10);
  Block(map)->SetValue(SolidPatternMap::kColor1, 0, Color(0, 1, 0));
  Interval valid = kForeverInterval;
  map->Update(0, valid);
  EXPECT_EQ(At(map, Point3(5, 5, 5)), AColor(0, 1, 0, 1));
}

// The map answers by writing into a query struct whose address travels as the PartID, so the
// struct has to outlive the call.
TEST_F(PatternMapTest, ParameterQueries) {
  SolidPatternMap* map = Make(kCheckerPattern, 10);
  const char* const kNames[] = {"Color 1", "Color 2", "Size"};
  for (int i = 0; i < 3; ++i) {
    ParamNameQuery query{TSTR(), i};
    PartID part = reinterpret_cast<PartID>(&query);
    EXPECT_EQ(map->NotifyRefChanged(kForeverInterval, nullptr, part, kRefMsgGetParamName), kRefStop);
    EXPECT_STREQ(query.name.data(), kNames[i]);
  }
  ParamDimQuery dim{nullptr, 0};
  PartID part = reinterpret_cast<PartID>(&dim);
  map->NotifyRefChanged(kForeverInterval, nullptr, part, kRefMsgGetParamDim);
  EXPECT_EQ(dim.dim, stdColor255Dim);
}

TEST_F(PatternMapTest, CloneEvaluatesAsTheSourceWithReferencesOfItsOwn) {
  SolidPatternMap* map = Make(kNoisePattern, 3);
  std::string error;
  ReferenceTarget* copy = host::CloneObject(map, &error);
  ASSERT_NE(copy, nullptr) << error;
  // The copy needs a holder of its own, as the fixture's still holds the source.
  host::RefHolder copyHolder(copy);
  auto* noise = dynamic_cast<SolidPatternMap*>(copy);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->ClassID(), kNoisePattern.classId);
  EXPECT_NE(noise->GetReference(0), map->GetReference(0));
  EXPECT_NE(noise->GetReference(1), map->GetReference(1));
  Interval valid = kForeverInterval;
  // The copy is updated before it is evaluated, as Make does for the source.
  noise->Update(0, valid);
  for (Point3 p : {Point3(1, 2, 3), Point3(-7.5f, 0.25f, 11)}) EXPECT_EQ(At(noise, p), At(map, p));
}

TEST(StandardMaps, AreRegisteredAndMadeByTheirDescriptors) {
  texhost::RegisterStandardMaps();
  // A repeated call must leave both names findable with the same results.
  texhost::RegisterStandardMaps();  // once only
  for (const char* name : {"Checker", "Noise"}) {
    SCOPED_TRACE(name);
    const host::ClassEntry* entry = host::ClassDirectory::Instance().FindByName(kTexmapSuperClass, name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->library, "host");
    EXPECT_STREQ(entry->desc->Category(), TEXMAP_CAT_3D);

    // The result is taken as an Animatable first; dynamic_cast then checks that it really is a
    // Texmap and gives null if not.
    auto* made = dynamic_cast<Texmap*>(static_cast<Animatable*>(entry->desc->Create(FALSE)));
    ASSERT_NE(made, nullptr);
    host::RefHolder held(made);
    EXPECT_EQ(made->ClassID(), entry->classId);
    EXPECT_NE(made->GetReference(0), nullptr);
    EXPECT_NE(made->GetReference(1), nullptr);

    // One made for loading has them too: the file's replace them, and must
    // fit them.
    auto* loading = dynamic_cast<Texmap*>(static_cast<Animatable*>(entry->desc->Create(TRUE)));
    ASSERT_NE(loading, nullptr);
    host::RefHolder heldLoading(loading);
    EXPECT_NE(loading->GetReference(0), nullptr);
    EXPECT_NE(loading->GetReference(1), nullptr);
  }
}

}  // namespace
