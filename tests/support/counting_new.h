// Every allocation of the test program through operator new is counted, so
// that a test can tell whether rendering more samples makes more of them.
#ifndef TRIHUE_TESTS_SUPPORT_COUNTING_NEW_H
#define TRIHUE_TESTS_SUPPORT_COUNTING_NEW_H

namespace counting_new {

// The allocations counted so far.
long Allocations();

}  // namespace counting_new

#endif
