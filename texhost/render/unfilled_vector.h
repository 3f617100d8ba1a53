// Vectors whose new elements of plain types are left unset, for large arrays
// that threads then fill: the memory is first touched, page by page, by the
// threads that write it, not by one thread writing zeros before them.
#ifndef TRIHUE_TEXHOST_RENDER_UNFILLED_VECTOR_H
#define TRIHUE_TEXHOST_RENDER_UNFILLED_VECTOR_H

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace render {

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

template <class T>
using UnfilledVector = std::vector<T, DefaultInitAllocator<T>>;

}  // namespace render

#endif
