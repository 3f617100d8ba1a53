#include "host/allocation_faults.h"

#include <atomic>
#include <new>

namespace host {
namespace {

// Allocations to go before the one that fails; negative when none is chosen.
std::atomic<int> allocationsBeforeFault{-1};

bool ThisAllocationFails() {
  int before = allocationsBeforeFault.load();
  while (before >= 0 && !allocationsBeforeFault.compare_exchange_weak(before, before - 1)) {
  }
  return before == 0;
}

}  // namespace

void FailNthAllocation(int n) { allocationsBeforeFault = n; }

void* NothrowAllocation(std::size_t size) noexcept {
  if (ThisAllocationFails()) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

void* NothrowArrayAllocation(std::size_t size) noexcept {
  if (ThisAllocationFails()) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace host
