// The host's clone of an object graph.
#include <gtest/gtest.h>

#include <string>

#include "host/clone.h"
#include "support/ref_nodes.h"

namespace {

// A node that copies itself and what it references through the remap
// directory, or refuses to be copied when told to.
class CopyableNode : public Node {
 public:
  // The deletions counter goes both to Node and to this class, which keeps it only to hand it on
  // to the copies that Clone makes.
  explicit CopyableNode(int slots, int* deletions, bool refuse = false)
      : Node(slots, deletions), deletions_(deletions), refuse_(refuse) {}
  void GetClassName(TSTR& s) override { s = refuse_ ? "Stubborn" : "Copyable"; }
  ReferenceTarget* Clone(RemapDir& remap) override {
    if (refuse_) return nullptr;
    // Copies share the source's counter, so a test can count how many of them ended. Leaving
    // refuse at its default loses nothing, because a refusing node has already returned.
    auto* copy = new CopyableNode(NumRefs(), deletions_);
    for (int i = 0; i < NumRefs(); ++i) copy->ReplaceReference(i, remap.CloneRef(GetReference(i)));
    return copy;
  }

 private:
  int* deletions_;
  bool refuse_;
};

TEST(HostClone, CopiesTheGraphWithSharedTargetsCopiedOnce) {
  int deletions = 0;
  auto* root = new CopyableNode(3, &deletions);
  auto* shared = new CopyableNode(1, &deletions);
  auto* leaf = new CopyableNode(0, &deletions);
  // Slots 0 and 2 share one target and slot 1 stays empty, so one graph covers a shared, a null
  // and, through the leaf, a nested reference.
  root->ReplaceReference(0, shared);
  root->ReplaceReference(2, shared);
  shared->ReplaceReference(0, leaf);
  host::RefHolder source(root);

  std::string error;
  ReferenceTarget* copy = host::CloneObject(root, &error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(copy->NumDependents(), 0) << "the caller holds the copy";
  // The holder comes after the count of 0 is checked, since it becomes a dependent itself. Its
  // Reset later ends the copy.
  host::RefHolder held(copy);
  ReferenceTarget* sharedCopy = copy->GetReference(0);
  ASSERT_NE(sharedCopy, nullptr);
  EXPECT_NE(sharedCopy, shared);
  EXPECT_EQ(copy->GetReference(1), nullptr);
  EXPECT_EQ(copy->GetReference(2), sharedCopy);
  ASSERT_NE(sharedCopy->GetReference(0), nullptr);
  EXPECT_NE(sharedCopy->GetReference(0), leaf);

  held.Reset();
  EXPECT_EQ(deletions, 3) << "the copy ends whole, the source stays";
  EXPECT_EQ(root->GetReference(0), shared);
}

TEST(HostClone, AFailureAnywhereLeavesNoPartOfTheCopy) {
  int deletions = 0;
  auto* root = new CopyableNode(2, &deletions);
  root->ReplaceReference(0, new CopyableNode(0, &deletions));
  root->ReplaceReference(1, new CopyableNode(0, &deletions, /*refuse=*/true));
  host::RefHolder source(root);

  std::string error;
  EXPECT_EQ(host::CloneObject(root, &error), nullptr);
  // The refusing node is named first, then the root that the call was given.
  EXPECT_EQ(error, "could not copy Stubborn while cloning Copyable");
  // Slots are copied in order, so target 0 already has its copy when target 1 refuses. The
  // source's own nodes add nothing, being held by source.
  EXPECT_EQ(deletions, 2) << "the copies of the root and of its first target";
  EXPECT_NE(root->GetReference(0), nullptr);
  EXPECT_NE(root->GetReference(1), nullptr);
}

TEST(HostClone, NothingToClone) {
  std::string error;
  EXPECT_EQ(host::CloneObject(nullptr, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
