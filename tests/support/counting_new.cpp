// The program's operator new and delete, every form but the aligned ones
// (whose own pair stays the standard library's), on malloc and free. In a
// file of their own, so that no caller has them inlined: a tool that
// replaces the allocator (valgrind) then replaces every call of them, and
// nothing it allocated is freed here or the other way round.
#include "support/counting_new.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
std::atomic<std::size_t> refusedFrom{SIZE_MAX};

void* CountedAllocation(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size >= refusedFrom.load(std::memory_order_relaxed)) return nullptr;
  return std::malloc(size ? size : 1);
}

void* CountedAllocationOrThrow(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace counting_new {

long Allocations() { return allocations.load(); }

LargeAllocationsFail::LargeAllocationsFail(unsigned long bytes) { refusedFrom.store(bytes); }
LargeAllocationsFail::~LargeAllocationsFail() { refusedFrom.store(SIZE_MAX); }

}  // namespace counting_new

void* operator new(std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
