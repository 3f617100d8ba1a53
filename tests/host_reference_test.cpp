/*
 * Checks how makers and targets are linked, counted, notified and deleted. Nodes are joined by
 * ReplaceReference into small graphs, mostly kept alive by a RefHolder, which counts as a
 * dependent like any other. A target ends when its last dependent lets go, unless the caller
 * passes FALSE to keep it, and a counter given to the nodes shows how many have ended. Messages
 * run against the references, from a target up to its dependents, until one of them stops them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/diagnostics.h"
#include "host/printers.h"
#include "support/ref_nodes.h"

using ::testing::_;
using ::testing::Return;

namespace {

TEST(ReferenceSystem, ReplaceReferenceStoresThroughSetReferenceAndRegisters) {
  // Declared before the holder so that it outlives it: nodes that end when the holder is destroyed
  // still add to it.
  int deletions = 0;
  // The first argument is the number of reference slots, so this node accepts slots 0 and 1.
  host::RefHolder root(new Node(2, &deletions));
  auto* maker = static_cast<Node*>(root.Get());
  auto* target = new Node(0, &deletions);

  ASSERT_EQ(maker->ReplaceReference(1, target), kRefSucceed);
  EXPECT_EQ(maker->GetReference(1), target);
  // What the maker returns for a slot and what is recorded for it must agree.
  EXPECT_EQ(maker->RecordedReference(1), target);
  ASSERT_EQ(target->NumDependents(), 1);
  EXPECT_EQ(target->GetDependent(0), maker);
  EXPECT_TRUE(maker->References(target));
  EXPECT_EQ(deletions, 0);
}

TEST(ReferenceSystem, ReplacingTheLastReferenceDeletesTheOrphanedTarget) {
  int deletions = 0;
  host::RefHolder root(new Node(2, &deletions));
  auto* maker = static_cast<Node*>(root.Get());
  auto* first = new Node(0, &deletions);
  auto* second = new Node(0, &deletions);
  maker->ReplaceReference(0, first);

  // Takes away the only dependent of the first target, which is deleted within this call, while
  // the second gains its only one.
  maker->ReplaceReference(0, second);
  EXPECT_EQ(deletions, 1) << "the first target has no dependent left";
  EXPECT_EQ(second->NumDependents(), 1);

  maker->DeleteReference(0);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(maker->GetReference(0), nullptr);
}

TEST(ReferenceSystem, TargetHeldFromElsewhereOutlivesOneDependent) {
  int deletions = 0;
  host::RefHolder a(new Node(1, &deletions));
  host::RefHolder b(new Node(1, &deletions));
  auto* shared = new Node(0, &deletions);
  a.Get()->ReplaceReference(0, shared);
  b.Get()->ReplaceReference(0, shared);

  // Leaves b as the one dependent, so the target survives until b lets go as well.
  a.Get()->DeleteReference(0);
  EXPECT_EQ(deletions, 0);
  b.Get()->DeleteReference(0);
  EXPECT_EQ(deletions, 1);
}

TEST(ReferenceSystem, ReplaceWithoutDeleteOldKeepsTheTarget) {
  int deletions = 0;
  host::RefHolder root(new Node(1, &deletions));
  auto* target = new Node(0, &deletions);
  root.Get()->ReplaceReference(0, target);
  // FALSE leaves the target alive with no dependents. Nothing owns it from here on, so the test
  // has to delete it itself.
  root.Get()->ReplaceReference(0, nullptr, FALSE);
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(target->NumDependents(), 0);
  host::DeleteObject(target);
  EXPECT_EQ(deletions, 1);
}

TEST(ReferenceSystem, DeletingAnObjectEndsEveryTargetOnlyItReferenced) {
  int deletions = 0;
  auto* top = new Node(2, &deletions);
  auto* child = new Node(1, &deletions);
  auto* grandchild = new Node(0, &deletions);
  auto* keptElsewhere = new Node(0, &deletions);
  host::RefHolder other(keptElsewhere);
  top->ReplaceReference(0, child);
  top->ReplaceReference(1, keptElsewhere);
  child->ReplaceReference(0, grandchild);

  host::DeleteObject(top);
  // The three are top, child and grandchild, the last reached through child. The fourth node has a
  // holder as a second dependent and only loses its link to top.
  EXPECT_EQ(deletions, 3);
  EXPECT_EQ(keptElsewhere->NumDependents(), 1);
}

TEST(ReferenceSystem, DeletingATargetEmptiesTheSlotsOfItsDependents) {
  int deletions = 0;
  host::RefHolder root(new Node(2, &deletions));
  auto* maker = static_cast<Node*>(root.Get());
  auto* target = new Node(0, &deletions);
  maker->ReplaceReference(0, target);
  maker->ReplaceReference(1, target);

  // Deletes a target that is still referenced from two slots. Both must read null afterwards, and
  // the maker's first message must be the one about the deletion.
  host::DeleteObject(target);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(maker->GetReference(0), nullptr);
  EXPECT_EQ(maker->GetReference(1), nullptr);
  ASSERT_FALSE(maker->received.empty());
  EXPECT_EQ(maker->received.front().message, kRefMsgTargetDeleted);
}

TEST(ReferenceSystem, RefusesASlotOutsideTheMakersRange) {
  host::DiagnosticsCapture diagnostics;
  host::RefHolder root(new Node(1));
  auto* target = new Node(0);
  // A refused link gives the target no owner, so this holder keeps it and is the one dependent
  // counted below.
  host::RefHolder keep(target);
  // A node with one slot has only index 0, so 1 is the first index past the end.
  EXPECT_EQ(root.Get()->ReplaceReference(1, target), kRefFail);
  EXPECT_EQ(root.Get()->ReplaceReference(-1, target), kRefFail);
  EXPECT_EQ(target->NumDependents(), 1);
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 2u);
}

TEST(ReferenceSystem, RefusesAReferenceThatClosesACycle) {
  host::RefHolder root(new Node(1));
  auto* a = static_cast<Node*>(root.Get());
  auto* b = new Node(1);
  auto* c = new Node(1);
  a->ReplaceReference(0, b);
  b->ReplaceReference(0, c);

  // The chain runs a to b to c, so a link from c to a would close a loop of three. The next call
  // tries the shortest loop, an object that refers to itself.
  EXPECT_EQ(c->ReplaceReference(0, a), kRefFail);
  EXPECT_EQ(c->ReplaceReference(0, c), kRefFail);
  EXPECT_EQ(c->GetReference(0), nullptr);
  EXPECT_EQ(a->NumDependents(), 1) << "only the holder";
}

// For a graph proved acyclic beforehand: the same reference, registered and
// replacing the old one, with every check but the search for a cycle.
TEST(ReferenceSystem, ReplacingInAnAcyclicGraphKeepsEveryOtherStep) {
  int deletions = 0;
  host::DiagnosticsCapture diagnostics;
  host::RefHolder root(new Node(1, &deletions));
  auto* maker = static_cast<Node*>(root.Get());
  auto* first = new Node(0, &deletions);
  auto* second = new Node(0, &deletions);
  ASSERT_EQ(host::AcyclicLinking::ReplaceReference(maker, 0, first), kRefSucceed);
  ASSERT_EQ(host::AcyclicLinking::ReplaceReference(maker, 0, second), kRefSucceed);
  EXPECT_EQ(maker->GetReference(0), second);
  EXPECT_EQ(maker->RecordedReference(0), second);
  EXPECT_EQ(second->NumDependents(), 1);
  EXPECT_EQ(deletions, 1) << "the first target has no dependent left";

  // Slot 1 is outside a one-slot node and is reported as misuse. The report count is checked
  // before the self-reference is tried, so the test leaves open whether that is reported too.
  EXPECT_EQ(host::AcyclicLinking::ReplaceReference(maker, 1, second), kRefFail);
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 1u);
  EXPECT_EQ(host::AcyclicLinking::ReplaceReference(maker, 0, maker), kRefFail) << "a reference to itself";
  EXPECT_EQ(maker->GetReference(0), second);
}

// Makers that let go of a shared target last first, as a scene's slots do.
TEST(ReferenceSystem, DependentsLeaveInAnyOrderAndTheRestKeepTheirs) {
  auto* shared = new Node(0);
  host::RefHolder keep(shared);
  // Held by pointer so that each holder keeps its address for the comparisons below and can be
  // ended on its own. Declared after keep, the holders go first and keep ends the target.
  std::vector<std::unique_ptr<host::RefHolder>> makers;
  for (int i = 0; i < 4; ++i) makers.push_back(std::make_unique<host::RefHolder>(shared));
  makers[1].reset();
  makers[3].reset();
  // Five dependents less two leaves keep, makers[0] and makers[2], still in the order they were
  // added.
  ASSERT_EQ(shared->NumDependents(), 3);
  EXPECT_EQ(shared->GetDependent(0), &keep);
  EXPECT_EQ(shared->GetDependent(1), makers[0].get());
  EXPECT_EQ(shared->GetDependent(2), makers[2].get());
}

TEST(ReferenceSystem, NotifyDependentsPropagatesUntilADependentStops) {
  host::RefHolder root(new Node(1));
  auto* top = static_cast<Node*>(root.Get());
  auto* middle = new Node(1);
  auto* leaf = new Node(0);
  top->ReplaceReference(0, middle);
  middle->ReplaceReference(0, leaf);

  leaf->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
  ASSERT_EQ(middle->received.size(), 1u);
  EXPECT_EQ(middle->received[0].sender, leaf);
  ASSERT_EQ(top->received.size(), 1u);
  // The sender is not the leaf where the message began: middle passes it on in its own name.
  EXPECT_EQ(top->received[0].sender, middle) << "each level hears from the object it references";

  // Middle still receives the second message, which brings its count to 2, but its answer keeps
  // top from hearing it.
  middle->onNotify = [](Interval, ReferenceTarget*, PartID&, RefMessage) { return kRefStop; };
  leaf->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
  EXPECT_EQ(middle->received.size(), 2u);
  EXPECT_EQ(top->received.size(), 1u) << "the stop ends the propagation";

  // Removes the stop, so that only the FALSE argument can be what keeps the next message from top.
  middle->onNotify = nullptr;
  leaf->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange, kNotifyAllClasses, FALSE);
  EXPECT_EQ(top->received.size(), 1u) << "propagate off";
}

TEST(ReferenceSystem, NotifyDependentsPassesItsArgumentsToEachDependentOnce) {
  auto* target = new Node(0);
  MockDependent dependent;
  dependent.ReplaceReference(0, target);
  // If this added a second registration, the message would arrive twice and exceed the WillOnce
  // below.
  dependent.ReplaceReference(0, target);  // the same target again changes nothing

  // The part arrives by reference, so the action copies it out for the check after the call.
  PartID seen = 0;
  EXPECT_CALL(dependent, NotifyRefChanged(Interval(5, 10), target, _, kRefMsgChange))
      .WillOnce([&](Interval, ReferenceTarget*, PartID& part, RefMessage) {
        seen = part;
        return kRefSucceed;
      });
  target->NotifyDependents(Interval(5, 10), 0x3, kRefMsgChange);
  EXPECT_EQ(seen, 0x3u);
  // gMock tries the newest expectation first, so this one takes any message sent while the
  // reference is released, and the earlier WillOnce is not exceeded.
  EXPECT_CALL(dependent, NotifyRefChanged(_, _, _, _)).WillRepeatedly(Return(kRefSucceed));
  dependent.DeleteAllRefsFromMe();
}

TEST(ReferenceSystem, ClassFilterSelectsDependentsBySuperclass) {
  auto* target = new Node(0);
  host::RefHolder holder(target);  // superclass kRefHolderSuperClass
  MockDependent other;              // superclass 0
  other.ReplaceReference(0, target);
  EXPECT_CALL(other, NotifyRefChanged(_, _, _, _)).Times(0);
  // The filter matches only the holder's superclass, so the mock must hear nothing.
  target->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange, kRefHolderSuperClass);
  other.ReplaceReference(0, nullptr, FALSE);
}

TEST(ReferenceSystem, DeletingAnObjectBehindTheSystemsBackIsReportedAndUnlinked) {
  host::DiagnosticsCapture diagnostics;
  auto* maker = new Node(1);
  auto* target = new Node(0);
  // Keeps the target alive when maker goes, so its dependents can still be counted.
  host::RefHolder keep(target);
  maker->ReplaceReference(0, target);
  maker->DeleteThis();  // without host::DeleteObject
  EXPECT_EQ(target->NumDependents(), 1) << "only the holder is left";
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 1u);
}

TEST(ReferenceSystem, HolderReleaseLetsGoWithoutEnding) {
  int deletions = 0;
  host::RefHolder holder(new Node(0, &deletions));
  // The holder stops being a dependent but the node lives on, and the caller takes over ending it.
  ReferenceTarget* released = holder.Release();
  EXPECT_EQ(holder.Get(), nullptr);
  EXPECT_EQ(deletions, 0);
  host::DeleteObject(released);
  EXPECT_EQ(deletions, 1);
}

}  // namespace
