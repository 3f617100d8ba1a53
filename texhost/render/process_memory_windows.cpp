/*
 * Takes the smaller of free physical memory and free address space.
 */
#include <windows.h>

#include <algorithm>

#include "render/process_memory.h"

namespace render {

uint64_t MemoryRoomForProcess() {
  MEMORYSTATUSEX status{};
  // The call fails unless dwLength is set first.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return UINT64_MAX;
  return std::min<uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

}  // namespace render
