// Allocation faults on demand, for tests of how the plug-in and the host cope
// when memory runs out: the chosen nothrow allocation fails, whichever module
// makes it. A module's replacement of operator new(std::nothrow) allocates
// through NothrowAllocation: a test program's own and, on Windows, where every
// library keeps its own allocator, libhost's. On Linux the program's
// replacement serves every library.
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

}  // namespace host

#endif
