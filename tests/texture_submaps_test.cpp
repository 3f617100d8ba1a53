// The texture's sub-map slots, its animation tree, its part in change
// notification and its clone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/clone.h"
#include "host/printers.h"
#include "support/mock_host.h"
#include "support/plugin_environment.h"
#include "support/point_context.h"
#include "support/ref_nodes.h"
#include "texture/trihue.h"
#include "trihue_plugin.h"

using ::testing::_;
using ::testing::Eq;
using ::testing::Return;

namespace {

// Copies the characters, so that EXPECT_EQ compares and prints text and the result does not depend
// on the life of the TSTR.
std::string Text(const TSTR& s) { return s.data(); }

// A new texture for each test, with the default colours and no sub-map in its slots.
class TrihueSubMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tex = TrihueTexmap::New();
    ASSERT_NE(tex, nullptr);
    holder.Reset(tex);
  }
  // Refreshes the cache and ivalid at time t; the interval the texture narrows for its caller is
  // dropped.
  void Update(TimeValue t = 0) {
    Interval valid = kForeverInterval;
    tex->Update(t, valid);
  }

  TrihueTexmap* tex = nullptr;
  host::RefHolder holder;
};

TEST_F(TrihueSubMapTest, SlotsAndSubAnimationsOfANewTexture) {
  EXPECT_EQ(tex->NumSubTexmaps(), 4);
  EXPECT_EQ(tex->NumSubs(), 6);
  // One index is read in two ways: as a slot it runs from 0 to 3, as a sub-animation from 0 to 5,
  // where the generator and the parameter block come first. Slot 1 and sub-animation 3 are thus
  // both "X Color". Indices outside either range give an empty name.
  const struct {
    int i;
    const char* slotName;
    const char* subAnimName;
  } kCases[] = {
      {-1, "", ""},
      {0, "Origin Color", "Coordinates"},
      {1, "X Color", "Parameters"},
      {2, "Y Color", "Origin Color"},
      {3, "Z Color", "X Color"},
      {4, "", "Y Color"},
      {5, "", "Z Color"},
      {6, "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(Text(tex->GetSubTexmapSlotName(c.i)), c.slotName);
    EXPECT_EQ(Text(tex->SubAnimName(c.i)), c.subAnimName);
    // Sub-animations and references share one numbering, so the two calls must agree for 0 to 5
    // and give null outside.
    EXPECT_EQ(tex->SubAnim(c.i), c.i >= 0 && c.i < 6 ? tex->GetReference(c.i) : nullptr);
    EXPECT_EQ(tex->GetSubTexmap(c.i), nullptr);
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tex->SubNumToRefNum(i), i);
  EXPECT_EQ(tex->SubAnim(0), tex->xyzGen);
  EXPECT_EQ(tex->SubAnim(1), tex->pblock);
}

TEST_F(TrihueSubMapTest, ClassIdentityMatchesTheDescriptor) {
  TSTR name;
  tex->GetClassName(name);
  EXPECT_EQ(Text(name), "Trihue");
  EXPECT_EQ(tex->ClassID(), LibClassDesc(0)->ClassID());
  EXPECT_EQ(tex->SuperClassID(), 0xC10u);
}

TEST_F(TrihueSubMapTest, SetSubTexmapFillsTheSlotItsSubAnimationAndItsReference) {
  auto* m = new SolidTexmap(AColor(1, 1, 1));
  tex->SetSubTexmap(1, m);
  EXPECT_EQ(tex->GetSubTexmap(1), m);
  EXPECT_EQ(tex->SubAnim(3), m);
  EXPECT_EQ(tex->GetReference(3), m);
  // The slot, the sub-animation and the reference are three views of one link, so the sub-map
  // counts a single dependent.
  EXPECT_EQ(m->NumDependents(), 1);
  // Both counts are fixed; filling a slot does not change them.
  EXPECT_EQ(tex->NumSubs(), 6);
  EXPECT_EQ(tex->NumSubTexmaps(), 4);

  tex->SetSubTexmap(1, nullptr);  // ends m, which nothing else holds
  EXPECT_EQ(tex->GetSubTexmap(1), nullptr);
  EXPECT_EQ(tex->SubAnim(3), nullptr);
}

TEST_F(TrihueSubMapTest, SubMapIndicesOutsideTheirRangeChangeNothing) {
  // Lives on the stack and ends before the fixture's texture does, which works only because no
  // slot may take it.
  SolidTexmap m(AColor(1, 1, 1));
  for (int i : {-1, 4, 1000}) {
    SCOPED_TRACE(i);
    tex->SetSubTexmap(i, &m);
    EXPECT_EQ(m.NumDependents(), 0);
    EXPECT_EQ(tex->GetSubTexmap(i), nullptr);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tex->subTex[i], nullptr);
}

TEST_F(TrihueSubMapTest, ATextureCannotBecomeItsOwnSubMap) {
  TrihueTexmap* inner = TrihueTexmap::New();
  ASSERT_NE(inner, nullptr);
  tex->SetSubTexmap(0, inner);
  ASSERT_EQ(tex->GetSubTexmap(0), inner);

  // Two loops are tried: the texture directly in its own slot, and the texture inside a sub-map it
  // already holds. Either would make evaluation call itself without end, so the slot stays empty.
  tex->SetSubTexmap(1, tex);
  inner->SetSubTexmap(2, tex);
  EXPECT_EQ(tex->GetSubTexmap(1), nullptr);
  EXPECT_EQ(inner->GetSubTexmap(2), nullptr);

  // Evaluation ends, and the inner texture's grey at the centre is the origin colour.
  Update();
  TestShadeContext sc;
  sc.pointObject = Point3(0, 0, 0);
  TrihueTexmap* greyOrigin = TrihueTexmap::New();
  ASSERT_NE(greyOrigin, nullptr);
  host::RefHolder greyHolder(greyOrigin);
  // With default colours the inner texture gives (0.5, 0.5, 0.5) at the centre of the box. A
  // texture with that plain colour as its origin, and no sub-maps, must therefore evaluate to the
  // same result.
  greyOrigin->SetColor(0, Color(0.5f, 0.5f, 0.5f), 0);
  Interval valid = kForeverInterval;
  greyOrigin->Update(0, valid);
  EXPECT_EQ(tex->EvalColor(sc), greyOrigin->EvalColor(sc));
}

// ---------------------------------------------------------------- Change notification

TEST_F(TrihueSubMapTest, ChangesOfEachReferenceEmptyTheValidityInterval) {
  auto* sub = new SolidTexmap(AColor(1, 1, 1));
  tex->SetSubTexmap(2, sub);
  const struct {
    const char* name;
    ReferenceTarget* sender;
  } kSenders[] = {{"generator", tex->xyzGen}, {"parameter block", tex->pblock}, {"sub-map", sub}};
  for (const auto& c : kSenders) {
    SCOPED_TRACE(c.name);
    // Fills the interval again for each sender; otherwise the second and third would find it
    // already empty and prove nothing.
    Update();
    ASSERT_FALSE(tex->ivalid.IsEmpty());
    c.sender->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
    EXPECT_TRUE(tex->ivalid.IsEmpty());
  }
}

TEST_F(TrihueSubMapTest, AnEditOfTheBlockReachesTheTexture) {
  Update();
  // The edit goes to the block and not through SetColor, so the texture learns of it only by the
  // block's notification.
  tex->pblock->SetValue(2, 0, Color(1, 1, 1));
  EXPECT_TRUE(tex->ivalid.IsEmpty());
  Update();
  EXPECT_EQ(tex->col[2], Color(1, 1, 1));
}

TEST_F(TrihueSubMapTest, OtherMessagesAnswerSucceedAndChangeNothing) {
  Update();
  const Interval before = tex->ivalid;
  // The sender is the parameter block, whose change message does empty the interval, so here the
  // message alone makes the difference.
  for (RefMessage message : {RefMessage(0x10), RefMessage(0x51), RefMessage(0xFA), RefMessage(0xFD)}) {
    SCOPED_TRACE(message);
    PartID part = kPartAll;
    EXPECT_EQ(tex->NotifyRefChanged(kForeverInterval, tex->pblock, part, message), kRefSucceed);
    EXPECT_EQ(tex->ivalid, before);
  }
}

TEST_F(TrihueSubMapTest, ParameterNameQuery) {
  const struct {
    int index;
    const char* name;
  } kCases[] = {{0, "Origin Color"}, {2, "Y Color"}, {3, "Z Color"}, {4, "untouched"}, {-1, "untouched"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    // The query travels as an integer: the part ID carries its address, and the texture writes the
    // name through it. Indices 0 to 3 are the block's four colours; for others the name stays as
    // it was, yet the answer is still kRefStop.
    ParamNameQuery query{TSTR("untouched"), c.index};
    PartID part = reinterpret_cast<PartID>(&query);
    EXPECT_EQ(tex->NotifyRefChanged(kForeverInterval, tex->pblock, part, kRefMsgGetParamName), kRefStop);
    EXPECT_EQ(Text(query.name), c.name);
    EXPECT_EQ(query.index, c.index);
  }
}

TEST_F(TrihueSubMapTest, ParameterDimensionQuery) {
  ParamDimension* const untouched = defaultDim;
  for (int index : {-1, 0, 3, 4}) {
    SCOPED_TRACE(index);
    // Starts from a dimension other than the expected one, so both a missing write and an unwanted
    // one show.
    ParamDimQuery query{untouched, index};
    PartID part = reinterpret_cast<PartID>(&query);
    EXPECT_EQ(tex->NotifyRefChanged(kForeverInterval, tex->pblock, part, kRefMsgGetParamDim), kRefStop);
    EXPECT_EQ(query.dim, index >= 0 && index <= 3 ? stdColor255Dim : untouched);
  }
}

TEST_F(TrihueSubMapTest, NotifyChangedReachesEveryDependentOnce) {
  MockDependent first, second;
  ASSERT_EQ(first.ReplaceReference(0, tex), kRefSucceed);
  ASSERT_EQ(second.ReplaceReference(0, tex), kRefSucceed);
  // WillOnce makes a second notification to the same dependent fail, as well as a missing one.
  for (MockDependent* dep : {&first, &second}) {
    EXPECT_CALL(*dep, NotifyRefChanged(kForeverInterval, tex, Eq(PartID(0xFFF)), RefMessage(0x50)))
        .WillOnce(Return(kRefSucceed));
  }
  tex->NotifyChanged();
  ::testing::Mock::VerifyAndClearExpectations(&first);
  ::testing::Mock::VerifyAndClearExpectations(&second);
  EXPECT_CALL(first, NotifyRefChanged(_, _, _, _)).WillRepeatedly(Return(kRefSucceed));
  EXPECT_CALL(second, NotifyRefChanged(_, _, _, _)).WillRepeatedly(Return(kRefSucceed));
  // The mocks are local, so their references are dropped before they go out of scope. The
  // expectations above allow for messages sent meanwhile.
  first.DeleteReference(0);
  second.DeleteReference(0);
}

// ---------------------------------------------------------------- Cloning

class TrihueCloneTest : public TrihueSubMapTest {
 protected:
  // Clones tex and keeps the copy in copyHolder. EXPECT is used because an ASSERT can't return
  // from a function with a result; after a failed clone the cast of null gives null, so callers
  // test the pointer before using it.
  TrihueTexmap* CloneTexture() {
    std::string error;
    ReferenceTarget* copy = host::CloneObject(tex, &error);
    EXPECT_NE(copy, nullptr) << error;
    copyHolder.Reset(copy);
    return dynamic_cast<TrihueTexmap*>(copy);
  }
  // A member of the derived fixture, so it is destroyed, and lets go of the clone, before the
  // source's holder.
  host::RefHolder copyHolder;
};

TEST_F(TrihueCloneTest, CopiesTheReferencesTheCacheAndTheBasePart) {
  auto* origin = new SolidTexmap(AColor(1, 0, 1));
  auto* y = new SolidTexmap(AColor(0, 1, 1));
  tex->SetSubTexmap(0, origin);
  tex->SetSubTexmap(2, y);
  tex->SetColor(1, Color(0.25f, 0.5f, 0.75f), 0);
  tex->SetName(TSTR("Cube"));
  tex->gbufID = 9;
  Update();

  TrihueTexmap* copy = CloneTexture();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Text(copy->GetName()), "Cube");
  EXPECT_EQ(copy->gbufID, 9u);
  // The cached colours are copied but not their validity, so the first Update of the clone reads
  // its own references.
  EXPECT_TRUE(copy->ivalid.IsEmpty());
  EXPECT_EQ(copy->paramDlg, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copy->col[i], tex->col[i]) << i;

  ASSERT_NE(copy->xyzGen, nullptr);
  ASSERT_NE(copy->pblock, nullptr);
  // Different pointers mean that the clone has its own generator and block; an edit of one
  // texture's block can't reach the other.
  EXPECT_NE(copy->xyzGen, tex->xyzGen);
  EXPECT_NE(copy->pblock, tex->pblock);
  Color c;
  Interval valid = kForeverInterval;
  // Read from the clone's block, since the cached colour compared above would match even if the
  // block had kept its defaults.
  copy->pblock->GetValue(1, 0, c, valid);
  EXPECT_EQ(c, Color(0.25f, 0.5f, 0.75f));

  auto* originCopy = dynamic_cast<SolidTexmap*>(copy->subTex[0]);
  auto* yCopy = dynamic_cast<SolidTexmap*>(copy->subTex[2]);
  ASSERT_NE(originCopy, nullptr);
  ASSERT_NE(yCopy, nullptr);
  EXPECT_NE(originCopy, origin);
  EXPECT_NE(yCopy, y);
  EXPECT_EQ(originCopy->color(), origin->color());
  EXPECT_EQ(yCopy->color(), y->color());
  EXPECT_EQ(copy->subTex[1], nullptr);
  EXPECT_EQ(copy->subTex[3], nullptr);

  // The source is as it was.
  EXPECT_EQ(tex->subTex[0], origin);
  EXPECT_EQ(tex->subTex[2], y);
  // Still the source's one link: the clone refers to its own copy of the sub-map and not to this
  // one.
  EXPECT_EQ(origin->NumDependents(), 1);
}

TEST_F(TrihueCloneTest, ASubMapSharedByTwoSlotsStaysShared) {
  auto* shared = new SolidTexmap(AColor(1, 1, 0));
  tex->SetSubTexmap(1, shared);
  tex->SetSubTexmap(3, shared);
  TrihueTexmap* copy = CloneTexture();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->subTex[1], nullptr);
  EXPECT_NE(copy->subTex[1], shared);
  // The shared sub-map is copied once and put into both slots. Its count is 2 because links are
  // counted, although both come from one texture.
  EXPECT_EQ(copy->subTex[1], copy->subTex[3]);
  EXPECT_EQ(copy->subTex[1]->NumDependents(), 2) << "the copy's two references";
}

TEST_F(TrihueCloneTest, TheCloneEvaluatesAsTheSource) {
  tex->SetSubTexmap(2, new SolidTexmap(AColor(0.5f, 0.25f, 1)));
  tex->SetColor(0, Color(0.1f, 0.2f, 0.3f), 0);
  TrihueTexmap* copy = CloneTexture();
  ASSERT_NE(copy, nullptr);
  Update();
  Interval valid = kForeverInterval;
  // The clone starts with an empty interval, so it needs an Update of its own before it is
  // evaluated.
  copy->Update(0, valid);
  TestShadeContext sc;
  // The centre, a point with three different coordinates, and a corner where only y is at its
  // maximum, so that exchanged axes would show.
  for (Point3 p : {Point3(0, 0, 0), Point3(3, -7, 9), Point3(-10, 10, -10)}) {
    sc.pointObject = p;
    const AColor expected = tex->EvalColor(sc);
    EXPECT_EQ(copy->EvalColor(sc), expected) << p;
  }
}

}  // namespace
