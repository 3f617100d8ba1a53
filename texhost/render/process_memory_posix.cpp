#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "render/process_memory.h"

namespace render {
namespace {

// The machine's memory that is free or can be freed now (MemAvailable),
// or none known.
bool AvailableMemory(uint64_t& bytes) {
  FILE* meminfo = std::fopen("/proc/meminfo", "r");
  if (!meminfo) return false;
  char line[256];
  bool found = false;
  while (!found && std::fgets(line, sizeof line, meminfo)) {
    unsigned long long kilobytes = 0;
    if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
      bytes = uint64_t(kilobytes) * 1024;
      found = true;
    }
  }
  std::fclose(meminfo);
  return found;
}

// The bytes of address space that the process uses now.
uint64_t AddressSpaceInUse() {
  unsigned long long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return uint64_t(pages) * uint64_t(sysconf(_SC_PAGESIZE));
}

}  // namespace

// What is available, not the machine's whole memory: the system gives more
// than it has to a process that asks (and ends it, or another, when the
// pages are touched).
uint64_t MemoryRoomForProcess() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  uint64_t room = pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : UINT64_MAX;
  uint64_t available = 0;
  if (AvailableMemory(available)) room = std::min(room, available);
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const uint64_t used = AddressSpaceInUse();
    room = std::min<uint64_t>(room, limit.rlim_cur > used ? uint64_t(limit.rlim_cur) - used : 0);
  }
  return room;
}

}  // namespace render
