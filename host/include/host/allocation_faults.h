// Allocation faults on demand, for tests of how the plug-in and the host cope
// when memory runs out: the chosen nothrow allocation fails, whichever module
// makes it. A module's replacements of operator new(std::nothrow) and
// operator new[](std::nothrow) allocate through NothrowAllocation and
// NothrowArrayAllocation: a test program's own and, on Windows, where every
// library keeps its own allocator, libhost's. On Linux the program's
// replacements serve every library. A tool that puts an allocator of its own
// in their place (valgrind) leaves no fault to inject.
#ifndef TRIHUE_HOST_ALLOCATION_FAULTS_H
#define TRIHUE_HOST_ALLOCATION_FAULTS_H

#include <cstddef>

#include "host/api.h"

namespace host {

// The nth nothrow allocation from now fails (0: the next one), and only that
// one; -1 fails none.
HOST_API void FailNthAllocation(int n);
// The memory of a nothrow allocation, or null when it is the one to fail or
// there is none left.
HOST_API void* NothrowAllocation(std::size_t size) noexcept;
// The same for an array, from operator new[], to be freed with delete[].
HOST_API void* NothrowArrayAllocation(std::size_t size) noexcept;

}  // namespace host

#endif
