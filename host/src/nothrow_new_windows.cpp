// libhost's own nothrow allocations on Windows, where the library keeps an
// allocator of its own that a test program's replacement does not reach. The
// deletes are those that a throwing constructor calls; the rest of libhost's
// deletes free what operator new and new[] gave, as these do.
#include <new>

#include "host/allocation_faults.h"

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return host::NothrowAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return host::NothrowArrayAllocation(size); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete[](p); }
