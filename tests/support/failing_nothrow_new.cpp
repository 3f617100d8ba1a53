// The test program's nothrow allocations fail when the host says so, and on
// Linux those of every library too; on Windows libhost's own allocator asks
// the same. In a file of their own, so that no caller has them inlined: a tool
// that replaces the allocator (valgrind) then replaces every call of them.
// The deletes are those that a throwing constructor calls; every other delete
// frees what operator new and new[] gave, as these do.
#include <new>

#include "host/allocation_faults.h"

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return host::NothrowAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return host::NothrowArrayAllocation(size); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete[](p); }
