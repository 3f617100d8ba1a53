/*
 * Replaces the program's global operator new and delete so that each block they hand out or take
 * back updates shared atomic counters. Sizes come from malloc_usable_size on both sides, so a
 * block subtracts what it added, whatever size was requested. Callers reset the peak, run the
 * work, then subtract the earlier bytes in use from the peak.
 */
#include "support/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> bytes{0};
std::atomic<int64_t> blocks{0};
std::atomic<int64_t> peak{0};

void* Allocate(size_t size) noexcept {
  // A zero-size new must still return a distinct non-null pointer, while malloc(0) may return
  // null, which would read as failure here.
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  const int64_t now = bytes.fetch_add(int64_t(malloc_usable_size(p)), std::memory_order_relaxed) +
                      int64_t(malloc_usable_size(p));
  blocks.fetch_add(1, std::memory_order_relaxed);
  int64_t seen = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads seen: with now 300 and peak 200, another thread storing 350 ends the
  // loop and keeps 350.
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
  return p;
}

void* AllocateOrThrow(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}

void Release(void* p) noexcept {
  if (!p) return;
  // The size must be read before free, while the block is still valid.
  bytes.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
  blocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace heap_meter {

int64_t BytesInUse() { return bytes.load(); }
int64_t BlocksInUse() { return blocks.load(); }
int64_t PeakBytes() { return peak.load(); }
void ResetPeak() { peak.store(bytes.load()); }

}  // namespace heap_meter

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
