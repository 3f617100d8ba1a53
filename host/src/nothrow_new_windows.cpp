// libhost's own nothrow allocations on Windows, where the library keeps an
// allocator of its own that a test program's replacement does not reach.
#include <new>

#include "host/allocation_faults.h"

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return host::NothrowAllocation(size); }
