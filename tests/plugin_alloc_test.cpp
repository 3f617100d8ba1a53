// Allocation failures: the nothrow allocations of the plug-in and the host can
// be made to fail one at a time.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "host/allocation_faults.h"
#include "host/clone.h"
#include "host/mtlbase.h"
#include "host/reference.h"
#include "texture/trihue.h"
#include "trihue_plugin.h"

namespace {

// Whether a fault can be injected: the program's nothrow operator new is its
// own (support/failing_nothrow_new.cpp), not a tool's such as valgrind's.
bool AllocationFaultsInEffect() {
  host::FailNthAllocation(0);
  void* volatile p = ::operator new(1, std::nothrow);
  host::FailNthAllocation(-1);
  const bool failed = p == nullptr;
  ::operator delete(p);
  return failed;
}

// Each test skips itself where no fault can be injected, rather than run with
// every allocation succeeding.
class AllocationFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!AllocationFaultsInEffect()) GTEST_SKIP() << "nothrow operator new is not the test's own (a tool replaced it)";
  }
};
class TextureAllocation : public AllocationFaultTest {};
class DialogAllocation : public AllocationFaultTest {};

void* CreateWithFailingAllocation(int n) {
  host::FailNthAllocation(n);
  void* object = LibClassDesc(0)->Create(FALSE);
  host::FailNthAllocation(-1);
  return object;
}

TEST_F(TextureAllocation, CreateAnswersNullWhenAnyPartCannotBeAllocated) {
  // The texture, its generator, the generator's block, the texture's block.
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CreateWithFailingAllocation(n), nullptr);
  }
}

TEST_F(TextureAllocation, CreateSucceedsWhenAllocationsSucceed) {
  void* object = CreateWithFailingAllocation(4);
  ASSERT_NE(object, nullptr);
  host::DeleteObject(dynamic_cast<ReferenceTarget*>(static_cast<Animatable*>(object)));
}

// Every allocation of a clone in turn fails: the new texture, its own default
// generator and blocks, and the copies of the source's generator and block.
TEST_F(TextureAllocation, AFailedCloneLeavesNoPartOfTheCopyAndTheSourceAsItWas) {
  auto* source = static_cast<Texmap*>(static_cast<Animatable*>(LibClassDesc(0)->Create(FALSE)));
  ASSERT_NE(source, nullptr);
  host::RefHolder holder(source);
  ReferenceTarget* const gen = source->GetReference(0);
  ReferenceTarget* const block = source->GetReference(1);
  int n = 0;
  for (;; ++n) {
    SCOPED_TRACE(n);
    host::FailNthAllocation(n);
    std::string error;
    ReferenceTarget* copy = host::CloneObject(source, &error);
    host::FailNthAllocation(-1);
    if (copy) {
      host::DeleteObject(copy);
      break;
    }
    EXPECT_NE(error.find("could not copy"), std::string::npos) << error;
    EXPECT_EQ(source->GetReference(0), gen);
    EXPECT_EQ(source->GetReference(1), block);
    EXPECT_EQ(gen->NumDependents(), 1);
    EXPECT_EQ(block->NumDependents(), 1);
    ASSERT_LT(n, 100) << "a clone that never succeeds";
  }
  EXPECT_GE(n, 6) << "the texture's four allocations and the copies of its generator and block";
}

TEST_F(DialogAllocation, CreateParamDlgAnswersNullAndLoadsNothingWhenTheDialogCannotBeAllocated) {
  auto* tex = dynamic_cast<TrihueTexmap*>(static_cast<Animatable*>(CreateWithFailingAllocation(4)));
  ASSERT_NE(tex, nullptr);
  host::RefHolder holder(tex);
  host::FailNthAllocation(0);
  // Nothing may be constructed or loaded: the editor interface is not even looked at.
  EXPECT_EQ(tex->CreateParamDlg(nullptr, nullptr), nullptr);
  host::FailNthAllocation(-1);
  EXPECT_EQ(tex->paramDlg, nullptr);
}

}  // namespace
