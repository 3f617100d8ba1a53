/*
 * Exercises a parameter block and the global undo history theHold together. SetValue writes a key
 * or a constant depending on animate mode, and it leaves an undoable step only inside a Begin and
 * Accept pair; GetValue reads the result back along with the interval over which it holds. Both
 * the mode and the history are shared by the whole process, so the fixture resets them after each
 * of its tests. The closing tests run without the fixture and look at refused input and at records
 * whose end makes the history drop other records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "host/diagnostics.h"
#include "host/hold.h"
#include "host/paramblock.h"
#include "host/printers.h"
#include "support/ref_nodes.h"

using ::testing::_;
using ::testing::Return;

namespace {

// The position in this array is the index that the tests pass to GetValue and SetValue. The third
// field is what IsAnimatable answers, and only the int at index 2 has it FALSE.
const ParamBlockDescID kDesc[] = {
    {kParamColor, nullptr, TRUE, 0},
    {kParamFloat, nullptr, TRUE, 1},
    {kParamInt, nullptr, FALSE, 2},
    {kParamPoint3, nullptr, TRUE, 3},
};

// Gives each test a fresh block. The raw pointer does not keep the block alive: holder does, so
// once a test resets holder, block must not be used again.
class ParamBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    block = CreateParameterBlock(kDesc, 4, 7);
    // A fatal failure in SetUp keeps the test body from running, so the tests use block without
    // checking it.
    ASSERT_NE(block, nullptr);
    holder.Reset(block);
  }
  // Runs before holder is destroyed, so the history lets go of its records while the block they
  // belong to still exists.
  void TearDown() override {
    host::SetAnimateMode(false);
    theHold.Clear();
  }
  Color ColorAt(TimeValue t, Interval* valid = nullptr) {
    Color c;
    // GetValue narrows the interval it is handed, so it has to start as forever for the result to
    // be the validity of this value alone.
    Interval iv = kForeverInterval;
    EXPECT_TRUE(block->GetValue(0, t, c, iv));
    if (valid) *valid = iv;
    return c;
  }
  // Leaves animate mode off even if it was on before, so a test that needs the mode must turn it
  // on after its last SetKey. Called outside a hold, it adds no undo step.
  void SetKey(TimeValue t, const Color& c) {
    host::SetAnimateMode(true);
    block->SetValue(0, t, c);
    host::SetAnimateMode(false);
  }

  // The colour's keys, or its constant value, as text that compares whole.
  std::string Track() {
    std::ostringstream out;
    // A constant and a single key of the same colour give different text, so a comparison also
    // notices when undo brings back the right colour in the wrong form.
    if (block->NumKeys(0) == 0) out << "constant " << ColorAt(0);
    for (int k = 0; k < block->NumKeys(0); ++k) {
      const TimeValue t = block->GetKeyTime(0, k);
      out << "key " << t << " " << ColorAt(t) << "; ";
    }
    return out.str();
  }
  // Makes exactly one undo step. The caller's animate mode decides whether that step sets a key or
  // replaces the whole track with a constant.
  void Pick(TimeValue t, const Color& c) {
    theHold.Begin();
    block->SetValue(0, t, c);
    theHold.Accept("Param Change");
  }

  IParamBlock* block = nullptr;
  host::RefHolder holder;
};

TEST_F(ParamBlockTest, DescribesItsParameters) {
  EXPECT_EQ(block->NumParams(), 4);
  EXPECT_EQ(block->GetParameterType(0), kParamColor);
  EXPECT_EQ(block->GetParameterType(3), kParamPoint3);
  EXPECT_TRUE(block->IsAnimatable(1));
  EXPECT_FALSE(block->IsAnimatable(2));
  EXPECT_EQ(block->GetVersion(), 7u);
  EXPECT_EQ(block->SuperClassID(), kParamBlockSuperClass);
}

TEST_F(ParamBlockTest, EachTypeKeepsItsValue) {
  block->SetValue(1, 0, 2.5f);
  block->SetValue(2, 0, -7);
  block->SetValue(3, 0, Point3(1, 2, 3));
  float f = 0;
  int i = 0;
  Point3 p;
  // One interval passes through all three reads. Because a read can only narrow it, finding it
  // still forever at the end proves that each of the three values is constant.
  Interval iv = kForeverInterval;
  EXPECT_TRUE(block->GetValue(1, 100, f, iv));
  EXPECT_TRUE(block->GetValue(2, 100, i, iv));
  EXPECT_TRUE(block->GetValue(3, 100, p, iv));
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(p, Point3(1, 2, 3));
  EXPECT_EQ(iv, kForeverInterval);
}

TEST_F(ParamBlockTest, OutsideAnimateModeAValueHoldsForAllTimes) {
  block->SetValue(0, 400, Color(0.25f, 0.5f, 1));
  Interval valid;
  EXPECT_EQ(ColorAt(-1000, &valid), Color(0.25f, 0.5f, 1));
  EXPECT_EQ(valid, kForeverInterval);
  EXPECT_EQ(ColorAt(5000), Color(0.25f, 0.5f, 1));
  EXPECT_EQ(block->NumKeys(0), 0);
}

TEST_F(ParamBlockTest, AnimateModeSetsKeysInterpolatedLinearly) {
  block->SetValue(0, 0, Color(0, 0, 0));
  SetKey(200, Color(1, 0.5f, 0));  // also keeps the old value as a key at 0
  ASSERT_EQ(block->NumKeys(0), 2);
  EXPECT_EQ(block->GetKeyTime(0, 0), 0);
  EXPECT_EQ(block->GetKeyTime(0, 1), 200);
  // Time 50 is a quarter of the way from 0 to 200, so red is 0.25 * 1 and green 0.25 * 0.5 =
  // 0.125. These fractions are exact in binary, which is why plain equality works.
  EXPECT_EQ(ColorAt(50), Color(0.25f, 0.125f, 0));
  EXPECT_EQ(ColorAt(200), Color(1, 0.5f, 0));
}

TEST_F(ParamBlockTest, ValidityIsNarrowedHonestly) {
  // The block has no keys yet and the time is not 0, so this call leaves two keys, at 0 and 100.
  // With the next one the track has keys at 0, 100 and 300.
  SetKey(100, Color(0, 0, 0));
  SetKey(300, Color(1, 1, 1));
  struct Case {
    TimeValue t;
    Interval expected;
  } cases[] = {
      {-50, Interval(kTimeNegInfinity, 0)},   // before the first key (the key at 0)
      {0, Interval(kTimeNegInfinity, 0)},
      {50, Interval(50, 50)},                 // between keys: the instant
      {100, Interval(100, 100)},              // on an inner key
      {300, Interval(300, kTimePosInfinity)}, // on and after the last key
      {1000, Interval(300, kTimePosInfinity)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Interval valid;
    ColorAt(c.t, &valid);
    EXPECT_EQ(valid, c.expected);
  }
}

TEST_F(ParamBlockTest, AKeyAtTimeZeroOnlyIsConstant) {
  // A first key at 0 needs no second key for the old value. This lone key is both first and last,
  // so the stretch before it and the stretch after it join into forever.
  SetKey(0, Color(0.5f, 0.5f, 0.5f));
  Interval valid;
  EXPECT_EQ(ColorAt(900, &valid), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(valid, kForeverInterval);
}

TEST_F(ParamBlockTest, SettingOutsideAnimateModeRemovesTheKeys) {
  SetKey(100, Color(1, 1, 1));
  // The time 100 plays no part outside animate mode: the colour becomes the constant, and the read
  // at 0 below finds it.
  block->SetValue(0, 100, Color(0.5f, 0, 0));
  EXPECT_EQ(block->NumKeys(0), 0);
  EXPECT_EQ(ColorAt(0), Color(0.5f, 0, 0));
}

TEST_F(ParamBlockTest, NonAnimatableParametersIgnoreAnimateMode) {
  host::SetAnimateMode(true);
  block->SetValue(2, 100, 3);
  EXPECT_EQ(block->NumKeys(2), 0);
}

TEST_F(ParamBlockTest, WrongTypeOrIndexFailsAndIsReported) {
  // Has to exist before the calls it counts. The three that follow are a colour read as a float,
  // an index past the end and a negative index.
  host::DiagnosticsCapture diagnostics;
  float f = 0;
  Interval iv = kForeverInterval;
  EXPECT_FALSE(block->GetValue(0, 0, f, iv));
  EXPECT_FALSE(block->SetValue(9, 0, Color(1, 1, 1)));
  EXPECT_FALSE(block->SetValue(-1, 0, 1.0f));
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 3u);
}

TEST_F(ParamBlockTest, SetValueSendsTheChangeMessageToDependents) {
  MockDependent dependent;
  dependent.ReplaceReference(0, block);
  // WillOnce makes a second message a failure, so one SetValue must send exactly one change.
  EXPECT_CALL(dependent, NotifyRefChanged(kForeverInterval, block, _, kRefMsgChange))
      .WillOnce(Return(kRefSucceed));
  block->SetValue(0, 0, Color(1, 0, 0));
  // The dependent is a local that ends before the block does, so it gives up its reference first.
  dependent.ReplaceReference(0, nullptr, FALSE);
}

TEST_F(ParamBlockTest, UndoAndRedoOfAnAcceptedHold) {
  block->SetValue(0, 0, Color(0, 0, 0));
  theHold.Begin();
  block->SetValue(0, 0, Color(0.5f, 0, 0));
  // Both changes belong to one step: Undo goes straight back to black and Redo straight to full
  // red, and the 0.5 in between is not seen again.
  block->SetValue(0, 0, Color(1, 0, 0));
  theHold.Accept("Param Change");
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});

  MockDependent dependent;
  dependent.ReplaceReference(0, block);
  // WillRepeatedly accepts any number of calls, none included, so this test does not fix how many
  // messages Undo and Redo send.
  EXPECT_CALL(dependent, NotifyRefChanged(_, block, _, kRefMsgChange)).WillRepeatedly(Return(kRefSucceed));
  ASSERT_TRUE(theHold.Undo());
  EXPECT_EQ(ColorAt(0), Color(0, 0, 0));
  EXPECT_TRUE(theHold.UndoLabels().empty());
  EXPECT_EQ(theHold.RedoLabels(), std::vector<std::string>{"Param Change"});
  ASSERT_TRUE(theHold.Redo());
  EXPECT_EQ(ColorAt(0), Color(1, 0, 0));
  EXPECT_FALSE(theHold.Redo());
  dependent.ReplaceReference(0, nullptr, FALSE);
}

TEST_F(ParamBlockTest, UndoRestoresKeys) {
  SetKey(100, Color(1, 1, 1));
  theHold.Begin();
  block->SetValue(0, 0, Color(0.5f, 0.5f, 0.5f));  // outside animate mode: the keys go
  theHold.Accept("Param Change");
  theHold.Undo();
  // One key is the one set at 100, the other the old value that SetKey kept at 0.
  EXPECT_EQ(block->NumKeys(0), 2);
  EXPECT_EQ(ColorAt(100), Color(1, 1, 1));
}

// Each kind of change, undone and redone twice over: the track comes back
// exactly, keys, their times and the value before the first key included.
TEST_F(ParamBlockTest, UndoAndRedoRestoreTheTrackExactlyForEachKindOfChange) {
  const Color a(0.1f, 0.2f, 0.3f), b(0.4f, 0.5f, 0.6f), c(0.7f, 0.8f, 0.9f);
  struct Case {
    const char* name;
    std::vector<std::pair<TimeValue, Color>> keys;  // set on the constant a first
    bool animate;
    TimeValue t;
    // Counts the key kept at 0 as well: {200, b} gives keys at 0 and 200, so a pick at 100 makes
    // three.
    int keysAfter;
  } cases[] = {
      {"a key changed", {{100, b}}, true, 100, 2},
      {"a key changed at 0", {{100, b}}, true, 0, 2},
      {"a key added between two", {{200, b}}, true, 100, 3},
      {"a key added before the first", {{200, b}}, true, -100, 3},
      {"a key added after the last", {{200, b}}, true, 400, 3},
      {"the first key, at 0", {}, true, 0, 1},
      {"the first key elsewhere, the old value kept at 0", {}, true, 300, 2},
      {"a constant in place of keys", {{200, b}, {400, c}}, false, 100, 0},
      {"a constant in place of a constant", {}, false, 100, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    theHold.Clear();
    // With animate mode off this also removes the keys of the case before, and with no hold open
    // it adds no step, so Pick's step is the only one to undo.
    block->SetValue(0, 0, a);
    for (const auto& [t, value] : k.keys) SetKey(t, value);
    const std::string before = Track();
    host::SetAnimateMode(k.animate);
    Pick(k.t, Color(1, 0, 0.5f));
    host::SetAnimateMode(false);
    const std::string after = Track();
    EXPECT_EQ(block->NumKeys(0), k.keysAfter) << after;
    // The second round catches a record that restores correctly once but saves the wrong state for
    // the way back.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(theHold.Undo());
      EXPECT_EQ(Track(), before);
      ASSERT_TRUE(theHold.Redo());
      EXPECT_EQ(Track(), after);
    }
  }
}

// A step records the key it set, not the track around it: taking it back
// leaves the changes made since outside any hold (as from the track view).
TEST_F(ParamBlockTest, UndoTakesBackOnlyTheKeyItsStepSet) {
  const Color b(0.4f, 0.5f, 0.6f), c(0.7f, 0.8f, 0.9f), d(1, 1, 0);
  struct Case {
    const char* name;
    TimeValue t;  // of the step's key
    // Both cases end the same way: the pick at 100 gives back b, the pick at 200 loses its key,
    // and the key at 300 stays because it was set after the step.
    const char* afterUndo;
  } cases[] = {
      {"a key changed", 100, "key 0 Color(0, 0, 0); key 100 Color(0.4, 0.5, 0.6); key 300 Color(1, 1, 0); "},
      {"a key added", 200, "key 0 Color(0, 0, 0); key 100 Color(0.4, 0.5, 0.6); key 300 Color(1, 1, 0); "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    theHold.Clear();
    block->SetValue(0, 0, Color(0, 0, 0));
    SetKey(100, b);
    host::SetAnimateMode(true);
    Pick(k.t, c);
    // No hold is open any more, so this key is not recorded and the pick is still the latest step
    // for Undo.
    block->SetValue(0, 300, d);
    host::SetAnimateMode(false);
    const std::string edited = Track();
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(Track(), k.afterUndo);
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(Track(), edited);
  }
}

TEST_F(ParamBlockTest, CancelTakesBackWhatWasRecorded) {
  block->SetValue(0, 0, Color(0, 0, 1));
  theHold.Begin();
  block->SetValue(0, 0, Color(1, 1, 1));
  theHold.Cancel();
  EXPECT_EQ(ColorAt(0), Color(0, 0, 1));
  EXPECT_FALSE(theHold.Holding());
  EXPECT_TRUE(theHold.UndoLabels().empty());
}

TEST_F(ParamBlockTest, InnerHoldsMergeIntoTheOuterStep) {
  theHold.Begin();
  block->SetValue(1, 0, 1.0f);
  theHold.Begin();
  block->SetValue(1, 0, 2.0f);
  // Only the outermost Accept closes the step, and its label is the one that is kept.
  theHold.Accept("inner");
  EXPECT_TRUE(theHold.Holding());
  theHold.Accept("outer");
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"outer"});
  theHold.Undo();
  // Starts at a value that the test does not expect, so a read that fails cannot pass for the 0
  // from before both changes.
  float f = -1;
  Interval iv;
  block->GetValue(1, 0, f, iv);
  EXPECT_EQ(f, 0.0f);
}

TEST_F(ParamBlockTest, AHoldWithoutChangesRecordsNoStep) {
  theHold.Begin();
  theHold.Accept("Param Change");
  EXPECT_TRUE(theHold.UndoLabels().empty());
}

TEST_F(ParamBlockTest, EndingTheBlockDropsItsUndoRecords) {
  theHold.Begin();
  block->SetValue(0, 0, Color(1, 1, 1));
  theHold.Accept("Param Change");
  holder.Reset(nullptr);  // ends the block
  EXPECT_TRUE(theHold.UndoLabels().empty());
  EXPECT_FALSE(theHold.Undo());
}

TEST_F(ParamBlockTest, NewStepClearsRedo) {
  theHold.Begin();
  block->SetValue(1, 0, 1.0f);
  theHold.Accept("a");
  theHold.Undo();
  theHold.Begin();
  block->SetValue(1, 0, 2.0f);
  theHold.Accept("b");
  EXPECT_TRUE(theHold.RedoLabels().empty());
}

TEST(ParamBlockCreation, RefusesBadDescriptors) {
  host::DiagnosticsCapture diagnostics;
  // The first field is the parameter type, and 42 is not one the block accepts. The call after it
  // passes a null array with a count of 2.
  const ParamBlockDescID bad[] = {{42, nullptr, TRUE, 0}};
  EXPECT_EQ(CreateParameterBlock(bad, 1, 0), nullptr);
  EXPECT_EQ(CreateParameterBlock(nullptr, 2, 0), nullptr);
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 2u);
}

TEST(HoldMisuse, AcceptOrCancelWithoutAHoldIsReported) {
  host::DiagnosticsCapture diagnostics;
  theHold.Accept("nothing");
  theHold.Cancel();
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 2u);
}

// A record that keeps an object of its own, as the editor's Map Change keeps
// the maps before and after it: when the record ends, the object ends, and the
// history forgets the object's records in the middle of dropping this one.
class KeepingRecord : public UndoRecord {
 public:
  // A null kept is allowed and gives a record that keeps nothing, as the first way below uses it.
  KeepingRecord(ReferenceTarget* target, ReferenceTarget* kept) : target_(target), kept_(kept) {}
  void Undo() override {}
  void Redo() override {}
  // Names the object whose end makes the history drop this record, which the second way below
  // depends on.
  ReferenceTarget* Target() override { return target_; }

 private:
  // Does not keep the target alive, whereas kept_ does hold its object until the record is
  // destroyed.
  ReferenceTarget* target_;
  host::RefHolder kept_;
};

TEST(HoldEndings, ARecordThatEndsWhatItKeptLeavesTheHistoryWhole) {
  const struct {
    const char* name;
    std::function<void(host::RefHolder& target)> drop;  // ends the keeping record
  } kWays[] = {
      {"a new step drops the redo that holds it",
       [](host::RefHolder& target) {
         // Moves the keeping step to the redo side, where the new step then drops it. That step
         // needs a record in it, because a hold without changes makes no step.
         theHold.Undo();
         theHold.Begin();
         theHold.Record(std::make_unique<KeepingRecord>(target.Get(), nullptr));
         theHold.Accept("new");
       }},
      {"its target ends", [](host::RefHolder& target) { target.Reset(); }},
      {"the history is cleared", [](host::RefHolder&) { theHold.Clear(); }},
  };
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.name);
    int keptEnded = 0;
    host::RefHolder target(new Node());
    auto* kept = new Node(2, &keptEnded);
    IParamBlock* keptBlock = CreateParameterBlock(kDesc, 4, 0);
    kept->ReplaceReference(0, keptBlock);
    // Steps of the kept object's own, which its end makes the history forget.
    for (int i = 0; i < 3; ++i) {
      theHold.Begin();
      keptBlock->SetValue(1, 0, float(i));
      theHold.Accept("kept's");
    }
    theHold.Begin();
    // Recorded after the three steps above, so the Undo in the first way takes this step and not
    // one of theirs. From here the record is what keeps the kept object alive.
    theHold.Record(std::make_unique<KeepingRecord>(target.Get(), kept));
    theHold.Accept("keeping");
    way.drop(target);
    // Exactly one: the object must end when its record does, and must not end twice.
    EXPECT_EQ(keptEnded, 1);
    for (const std::string& label : theHold.UndoLabels()) EXPECT_NE(label, "kept's");
    // Empties the shared history for the next way, and does so before target goes out of scope.
    theHold.Clear();
  }
}

}  // namespace
