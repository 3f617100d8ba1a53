// The host's undo history: steps kept, merged, undone and redone, and the
// records of an object that ends dropped wherever they are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/hold.h"
#include "support/ref_nodes.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A record that logs what it does as "u NAME" or "r NAME" and counts how
// often the history asks for its target.
class LoggedRecord : public UndoRecord {
 public:
  LoggedRecord(ReferenceTarget* target, std::string name, std::vector<std::string>& log, int& targetAsks)
      : target_(target), name_(std::move(name)), log_(log), targetAsks_(targetAsks) {}
  void Undo() override { log_.push_back("u " + name_); }
  void Redo() override { log_.push_back("r " + name_); }
  ReferenceTarget* Target() override {
    ++targetAsks_;
    return target_;
  }

 private:
  ReferenceTarget* target_;
  std::string name_;
  std::vector<std::string>& log_;
  int& targetAsks_;
};

class HoldTest : public testing::Test {
 protected:
  void SetUp() override { theHold.Clear(); }
  void TearDown() override { theHold.Clear(); }

  void Record(Node& target, const std::string& name) {
    theHold.Record(std::make_unique<LoggedRecord>(&target, name, log, targetAsks));
  }
  // A step of its own with one record a name, each of `target`.
  void Step(const std::string& label, Node& target, std::initializer_list<const char*> names) {
    theHold.Begin();
    for (const char* name : names) Record(target, name);
    theHold.Accept(label.c_str());
  }

  Node a, b, c;
  std::vector<std::string> log;
  int targetAsks = 0;
};

// An object's end visits the steps that hold its records and no others, so
// that ending objects under a long history costs no walk of all of it.
TEST_F(HoldTest, ForgettingATargetVisitsOnlyTheStepsWithItsRecords) {
  for (int i = 0; i < 1000; ++i) Step("a" + std::to_string(i), a, {"a"});
  theHold.Begin();
  Record(b, "b");
  Record(a, "a in b's step");
  theHold.Accept("b");
  for (int i = 0; i < 1000; ++i) Step("a", a, {"a"});

  targetAsks = 0;
  theHold.ForgetTarget(&c);
  EXPECT_EQ(targetAsks, 0) << "c has no records";
  theHold.ForgetTarget(&b);
  EXPECT_LE(targetAsks, 2) << "only b's step is looked at";
  EXPECT_EQ(theHold.UndoLabels().size(), 2001u) << "b's step keeps a's record";
}

TEST_F(HoldTest, ForgettingATargetDropsItsRecordsAndTheStepsLeftEmpty) {
  Step("a1", a, {"a1"});
  theHold.Begin();
  Record(a, "a2");
  Record(b, "b2");
  theHold.Accept("ab");
  Step("b3", b, {"b3"});
  Step("a4", a, {"a4"});
  ASSERT_TRUE(theHold.Undo());
  ASSERT_TRUE(theHold.Undo());
  log.clear();

  theHold.ForgetTarget(&b);
  EXPECT_THAT(theHold.UndoLabels(), ElementsAre("a1", "ab"));
  EXPECT_THAT(theHold.RedoLabels(), ElementsAre("a4")) << "b3 held only b's record";
  ASSERT_TRUE(theHold.Undo());
  ASSERT_TRUE(theHold.Redo());
  ASSERT_TRUE(theHold.Redo());
  EXPECT_THAT(log, ElementsAre("u a2", "r a2", "r a4"));
}

// An inner hold's records join the step around it and are found there; a
// hold still open stays open when the records in it go.
TEST_F(HoldTest, RecordsMergedFromAnInnerHoldAndThoseOfAnOpenHoldAreFound) {
  theHold.Begin();
  Record(a, "a outer");
  theHold.Begin();
  Record(b, "b inner");
  Record(a, "a inner");
  theHold.Accept("inner");
  theHold.Begin();
  Record(c, "c open");
  theHold.ForgetTarget(&c);
  EXPECT_TRUE(theHold.Holding());
  theHold.Accept("nothing left");
  theHold.ForgetTarget(&a);
  theHold.Accept("outer");
  EXPECT_THAT(theHold.UndoLabels(), ElementsAre("outer"));
  ASSERT_TRUE(theHold.Undo());
  EXPECT_THAT(log, ElementsAre("u b inner"));

  theHold.Begin();
  Record(c, "c alone");
  theHold.ForgetTarget(&c);
  EXPECT_TRUE(theHold.Holding());
  theHold.Accept("emptied");
  EXPECT_THAT(theHold.UndoLabels(), IsEmpty()) << "a hold left empty makes no step";
  EXPECT_THAT(theHold.RedoLabels(), ElementsAre("outer")) << "and keeps the redo history";
}

// Records that a cancel takes back, or a new step's Accept drops from the
// redo history, are ended; the ends of their targets find nothing more.
TEST_F(HoldTest, CancelledAndDroppedRecordsAreNoLongerFound) {
  theHold.Begin();
  Record(a, "a cancelled");
  theHold.Cancel();
  Step("b1", b, {"b1"});
  Step("a2", a, {"a2"});
  ASSERT_TRUE(theHold.Undo());
  ASSERT_TRUE(theHold.Undo());
  Step("c3", c, {"c3"});
  EXPECT_THAT(theHold.RedoLabels(), IsEmpty());
  log.clear();
  targetAsks = 0;
  theHold.ForgetTarget(&a);
  theHold.ForgetTarget(&b);
  EXPECT_EQ(targetAsks, 0);
  EXPECT_THAT(theHold.UndoLabels(), ElementsAre("c3"));
  ASSERT_TRUE(theHold.Undo());
  EXPECT_THAT(log, ElementsAre("u c3"));
}

}  // namespace
