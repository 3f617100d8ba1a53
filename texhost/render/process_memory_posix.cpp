#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "render/process_memory.h"

namespace render {
namespace {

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

uint64_t MemoryRoomForProcess() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  uint64_t room = pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : UINT64_MAX;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const uint64_t used = AddressSpaceInUse();
    room = std::min<uint64_t>(room, limit.rlim_cur > used ? uint64_t(limit.rlim_cur) - used : 0);
  }
  return room;
}

}  // namespace render
