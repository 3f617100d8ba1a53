/*
 * Gives a TrihueTexmap colours, sub-maps, boxes and points, and compares what it evaluates with
 * values worked out by hand. Colours and sub-maps pass through Update, which refreshes the cache
 * col and the interval ivalid; the Eval methods then work at the point and in the box that the
 * test has put into the shade context. A change of colour therefore needs an Update before the
 * evaluation that is meant to see it. Later tests replace the references themselves, with mocks,
 * null or objects of the wrong kind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/printers.h"
#include "support/mock_host.h"
#include "support/plugin_environment.h"
#include "support/point_context.h"
#include "texture/trihue.h"

using ::testing::_;
using ::testing::DoAll;
using ::testing::Return;
using ::testing::SetArgReferee;

namespace {

class TrihueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tex = TrihueTexmap::New();
    ASSERT_NE(tex, nullptr);
    holder.Reset(tex);
  }
  // SetColor leaves a colour in the cache as given, so the one Update after all four is what
  // brings the clamped values in.
  void SetColors(Color c0, Color c1, Color c2, Color c3) {
    tex->SetColor(0, c0, 0);
    tex->SetColor(1, c1, 0);
    tex->SetColor(2, c2, 0);
    tex->SetColor(3, c3, 0);
    Update();
  }
  // Update narrows the interval it is handed, so it starts from forever; the narrowed result is
  // dropped here.
  void Update(TimeValue t = 0) {
    Interval valid = kForeverInterval;
    tex->Update(t, valid);
  }
  // Evaluates in whatever box sc holds at the time, and leaves p behind in sc for a later call.
  AColor At(Point3 p) {
    sc.pointObject = p;
    return tex->EvalColor(sc);
  }

  TrihueTexmap* tex = nullptr;
  // Holds the texture while a test runs; tex is a bare pointer, and no test deletes it.
  host::RefHolder holder;
  TestShadeContext sc;  // box (-10, -10, -10)-(10, 10, 10)
};

struct ColorCase {
  const char* name;
  Color c0, c1, c2, c3;
  Box3 box;
  Point3 p;
  AColor expected;
};

const Box3 kBox(Point3(-10, -10, -10), Point3(10, 10, 10));
// Minimum and maximum z are equal, so dividing by the z extent would divide by zero.
const Box3 kFlatBox(Point3(-10, -10, 0), Point3(10, 10, 0));
const Color kBlack(0, 0, 0), kWhite(1, 1, 1), kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1),
    kGrey(0.5f, 0.5f, 0.5f);

// A point's place in the box runs from 0 to 1 on each axis: (10, -10, 5) is (1, 0, 0.75), which
// the default red, green and blue axes return as it is. Where axes share a channel their parts are
// averaged: white axes at (10, 10, -10) give (1 + 1 + 0) / 3. At x = 30 the place is 2, and the
// red comes out as 1. In the flat box red and green are 0 although x = y = 5 would be 0.75 in the
// full one.
const ColorCase kColorCases[] = {
    {"defaults at the centre", kBlack, kRed, kGreen, kBlue, kBox, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}},
    {"defaults on a face", kBlack, kRed, kGreen, kBlue, kBox, {10, -10, 5}, {1, 0, 0.75f, 1}},
    {"defaults at the minimum", kBlack, kRed, kGreen, kBlue, kBox, {-10, -10, -10}, {0, 0, 0, 1}},
    {"defaults outside the box", kBlack, kRed, kGreen, kBlue, kBox, {30, 0, 0}, {1, 0.5f, 0.5f, 1}},
    {"white axes at the centre", kBlack, kWhite, kWhite, kWhite, kBox, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}},
    {"white axes, two thirds", kBlack, kWhite, kWhite, kWhite, kBox, {10, 10, -10},
     {0.6666667f, 0.6666667f, 0.6666667f, 1}},
    {"white axes at the maximum", kBlack, kWhite, kWhite, kWhite, kBox, {10, 10, 10}, {1, 1, 1, 1}},
    {"four equal greys", kGrey, kGrey, kGrey, kGrey, kBox, {3, -7, 2}, {0, 0, 0, 1}},
    {"white origin inside", kWhite, kBlack, kBlack, kBlack, kBox, {4, 4, 4}, {0, 0, 0, 1}},
    {"white origin outside", kWhite, kBlack, kBlack, kBlack, kBox, {-30, -10, -10}, {1, 1, 1, 1}},
    {"flat box on it", kBlack, kRed, kGreen, kBlue, kFlatBox, {5, 5, 0}, {0, 0, 0, 1}},
    {"flat box above", kBlack, kRed, kGreen, kBlue, kFlatBox, {5, 5, 1}, {0, 0, 1, 1}},
    {"flat box below", kBlack, kRed, kGreen, kBlue, kFlatBox, {5, 5, -1}, {0, 0, 0, 1}},
};

TEST_F(TrihueTest, ColourCube) {
  for (const ColorCase& c : kColorCases) {
    SCOPED_TRACE(c.name);
    SetColors(c.c0, c.c1, c.c2, c.c3);
    // The texture and sc are shared by all cases, so each case sets the box as well as the four
    // colours.
    sc.box = c.box;
    EXPECT_EQ(At(c.p), c.expected);
  }
}

TEST_F(TrihueTest, SubMapColourReplacesTheCachedOneAndItsAlphaNeverReachesTheResult) {
  auto* white = new SolidTexmap(AColor(1, 1, 1, 0.25f));
  tex->SetSubTexmap(1, white);  // the X colour: red becomes white
  Update();
  const AColor c = At(Point3(0, 0, 0));
  EXPECT_EQ(c, AColor(0.5f, 0.5f, 0.5f, 1.0f)) << "(0.5 + 0 + 0) / 1, (0.5 + 0.5) / 2, (0.5 + 0.5) / 2";
  // One evaluation of the texture asks the sub-map once, although its colour feeds three channels.
  EXPECT_EQ(white->evaluations, 1);
  EXPECT_EQ(white->updates, 1);
}

// Both points give a grey, (0.5, 0.5, 0.5) and then (1, 1, 1), so the expected number does not
// depend on how the channels are weighted.
TEST_F(TrihueTest, EvalMono) {
  Update();
  sc.pointObject = Point3(0, 0, 0);
  EXPECT_EQ(tex->EvalMono(sc), 0.5f);
  SetColors(kBlack, kWhite, kWhite, kWhite);
  sc.pointObject = Point3(10, 10, 10);
  EXPECT_EQ(tex->EvalMono(sc), 1.0f);
}

TEST_F(TrihueTest, EvalNormalPerturbIsTheGeneratorsDerivative) {
  Update();
  sc.pointObject = Point3(1, 2, 3);
  // Three different values, so that a swapped, scaled or clamped axis would show.
  sc.derivObject = Point3(0.5f, -2, 7);
  EXPECT_EQ(tex->EvalNormalPerturb(sc), Point3(0.5f, -2, 7));
  sc.box = kFlatBox;
  tex->SetSubTexmap(0, new SolidTexmap(AColor(1, 0, 1)));
  EXPECT_EQ(tex->EvalNormalPerturb(sc), Point3(0.5f, -2, 7));
}

TEST_F(TrihueTest, GBufferIdIsPassedOnUnlessZero) {
  Update();
  sc.out.gbufId = 77;
  At(Point3(0, 0, 0));
  tex->EvalNormalPerturb(sc);
  EXPECT_EQ(sc.out.gbufId, 77u);
  tex->gbufID = 5;
  At(Point3(0, 0, 0));
  EXPECT_EQ(sc.out.gbufId, 5u);
  // Cleared first, so that the 5 read below can only come from EvalNormalPerturb and not from the
  // evaluation before it.
  sc.out.gbufId = 0;
  tex->EvalNormalPerturb(sc);
  EXPECT_EQ(sc.out.gbufId, 5u);
}

TEST_F(TrihueTest, SetColorIsUnclampedUntilTheNextRefresh) {
  Update();
  tex->SetColor(1, Color(2, 0.5f, -1), 0);
  EXPECT_EQ(tex->col[1], Color(2, 0.5f, -1));
  Update();
  EXPECT_EQ(tex->col[1], Color(1, 0.5f, 0));
  Interval valid;
  Color stored;
  tex->pblock->GetValue(1, 0, stored, valid);
  EXPECT_EQ(stored, Color(2, 0.5f, -1)) << "the block keeps the value as given";
}

TEST_F(TrihueTest, ValidityRefreshesAtATimeOutsideTheInterval) {
  // A wrong colour in the cache and an empty interval: only a refresh inside Validity can bring
  // the default green back.
  tex->col[2] = Color(0.1f, 0.2f, 0.3f);
  tex->ivalid = kEmptyInterval;
  EXPECT_EQ(tex->Validity(100), kForeverInterval);
  EXPECT_EQ(tex->col[2], Color(0, 1, 0));
}

TEST_F(TrihueTest, UpdateNarrowsByTheSubMaps) {
  // Time 10 lies within the sub-map's 0 to 50, and that range must reach both the caller's
  // interval and the texture's own.
  tex->SetSubTexmap(3, new SolidTexmap(AColor(0, 0, 1), Interval(0, 50)));
  Interval valid = kForeverInterval;
  tex->Update(10, valid);
  EXPECT_EQ(valid, Interval(0, 50));
  EXPECT_EQ(tex->ivalid, Interval(0, 50));
}

TEST_F(TrihueTest, UpdateInsideTheIntervalReadsNothingButStillNarrows) {
  // A strict mock fails the test on any call without an expectation, which is how the second
  // Update is shown to read nothing.
  auto* block = new ::testing::StrictMock<MockParamBlock>;
  auto* gen = new ::testing::StrictMock<MockXYZGen>;
  auto* sub = new SolidTexmap(AColor(1, 1, 1));
  tex->ReplaceReference(kRefParamBlock, block);
  tex->ReplaceReference(kRefXYZGen, gen);
  tex->ReplaceReference(kRefFirstSubTex, sub);

  EXPECT_CALL(*gen, Update(100, _)).WillOnce([](TimeValue, Interval& iv) { iv &= Interval(0, 1000); });
  // An<Color&> picks the colour overload of GetValue. Each of the four colours is read once, at
  // the time given to Update.
  EXPECT_CALL(*block, GetValue(_, 100, ::testing::An<Color&>(), _))
      .Times(4)
      .WillRepeatedly(DoAll(SetArgReferee<2>(Color(2, -1, 0.5f)), Return(TRUE)));
  // No time lies in an empty interval, so the first Update has to refresh.
  tex->ivalid = kEmptyInterval;
  Interval first = kForeverInterval;
  tex->Update(100, first);
  EXPECT_EQ(first, Interval(0, 1000));
  EXPECT_EQ(tex->col[3], Color(1, 0, 0.5f)) << "the cache holds the clamped value";
  EXPECT_EQ(sub->updates, 1);

  ::testing::Mock::VerifyAndClearExpectations(block);
  ::testing::Mock::VerifyAndClearExpectations(gen);
  // Time 500 lies in the cached 0 to 1000, so the cache stands; the caller's 200 to 2000 is still
  // cut to 200 to 1000.
  Interval second(200, 2000);
  tex->Update(500, second);  // no call expected on the strict mocks
  EXPECT_EQ(second, Interval(200, 1000));
  EXPECT_EQ(sub->updates, 1);
  // Lets the strict mocks answer notifications that may reach them once the test body is over and
  // the fixture lets go of the texture.
  EXPECT_CALL(*block, NotifyRefChanged(_, _, _, _)).WillRepeatedly(Return(kRefSucceed));
  EXPECT_CALL(*gen, NotifyRefChanged(_, _, _, _)).WillRepeatedly(Return(kRefSucceed));
}

TEST_F(TrihueTest, ResetOfATextureWithSubMaps) {
  XYZGen* gen = tex->xyzGen;
  // Kept for comparing addresses only; it is not followed after Reset.
  IParamBlock* oldBlock = tex->pblock;
  tex->SetSubTexmap(0, new SolidTexmap(AColor(1, 1, 1)));
  tex->SetSubTexmap(2, new SolidTexmap(AColor(1, 1, 1)));
  tex->SetColor(1, Color(0.3f, 0.3f, 0.3f), 0);
  Update();

  tex->Reset();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tex->subTex[i], nullptr);
  // The cache holds the default red at once, while the empty interval below makes the next Update
  // read everything again.
  EXPECT_EQ(tex->col[1], Color(1, 0, 0));
  EXPECT_TRUE(tex->ivalid.IsEmpty());
  EXPECT_EQ(tex->xyzGen, gen) << "the same generator, reset";
  EXPECT_NE(tex->pblock, nullptr);
  EXPECT_NE(tex->pblock, oldBlock);
}

TEST_F(TrihueTest, LocalRequirementsAreTheGenerators) {
  EXPECT_EQ(tex->LocalRequirements(0), tex->xyzGen->Requirements(0));
}

TEST_F(TrihueTest, ReferencesByIndex) {
  EXPECT_EQ(tex->NumRefs(), 6);
  EXPECT_EQ(tex->GetReference(0), tex->xyzGen);
  EXPECT_EQ(tex->GetReference(1), tex->pblock);
  // References 2 to 5 are the sub-map slots 0 to 3, so slot i is reference i + 2.
  for (int i = 2; i < 6; ++i) EXPECT_EQ(tex->GetReference(i), nullptr);
}

TEST_F(TrihueTest, IndicesOutsideTheirRangeChangeNothing) {
  const Color before[4] = {tex->col[0], tex->col[1], tex->col[2], tex->col[3]};
  tex->SetColor(4, kWhite, 0);
  tex->SetColor(-1, kWhite, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tex->col[i], before[i]);
  EXPECT_EQ(tex->GetReference(6), nullptr);
  EXPECT_EQ(tex->GetReference(-1), nullptr);
  // A generator that slot 0 would accept, so only the index can be the reason that nothing
  // changes.
  XYZGen* gen = tex->xyzGen;
  tex->SetReference(6, gen);
  tex->SetReference(-1, gen);
  EXPECT_EQ(tex->xyzGen, gen);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tex->subTex[i], nullptr);
}

TEST_F(TrihueTest, SlotsTakeOnlyObjectsOfTheirKind) {
  tex->SetReference(2, tex->pblock);  // a parameter block is no sub-map
  EXPECT_EQ(tex->subTex[0], nullptr);
  // An object of the wrong kind empties the slot; the generator that was there does not stay.
  tex->SetReference(0, tex->pblock);
  EXPECT_EQ(tex->xyzGen, nullptr);
  tex->SetReference(0, tex->RecordedReference(0));  // put the generator back
  EXPECT_NE(tex->xyzGen, nullptr);
}

}  // namespace
