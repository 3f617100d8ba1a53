// How much more memory this process could take: a file for each platform
// (process_memory_posix.cpp, process_memory_windows.cpp).
#ifndef TRIHUE_TEXHOST_RENDER_PROCESS_MEMORY_H
#define TRIHUE_TEXHOST_RENDER_PROCESS_MEMORY_H

#include <cstdint>

namespace render {

// The machine's memory that is available now, or less where the process's
// address space leaves less room (a 32-bit process, a limit such as ulimit
// -v): the most bytes that it makes sense to ask for.
uint64_t MemoryRoomForProcess();

}  // namespace render

#endif
