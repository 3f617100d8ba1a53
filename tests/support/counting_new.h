// Every allocation of the test program through operator new is counted, so
// that a test can tell whether rendering more samples makes more of them;
// and large ones can be refused, as a system out of memory refuses them.
#ifndef TRIHUE_TESTS_SUPPORT_COUNTING_NEW_H
#define TRIHUE_TESTS_SUPPORT_COUNTING_NEW_H

namespace counting_new {

// The allocations counted so far.
long Allocations();

// While one lives, allocations of at least `bytes` fail.
class LargeAllocationsFail {
 public:
  explicit LargeAllocationsFail(unsigned long bytes);
  ~LargeAllocationsFail();
  LargeAllocationsFail(const LargeAllocationsFail&) = delete;
  LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

}  // namespace counting_new

#endif
