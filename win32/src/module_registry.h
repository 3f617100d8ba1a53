// The registry behind HINSTANCE values. A handle encodes a slot and the
// slot's generation, (generation << 32) | (slot + 1), so it is never null, and
// a slot reused after its module is removed has a new generation: the old
// handle then designates nothing, instead of the new module.
#ifndef TRIHUE_WIN32_SRC_MODULE_REGISTRY_H
#define TRIHUE_WIN32_SRC_MODULE_REGISTRY_H

#include <win32/module.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace win32 {

class ModuleRegistry {
 public:
  // The process's registry; it lives until the process ends, so that modules
  // can still be destroyed from static destructors.
  static ModuleRegistry& Instance();

  HINSTANCE Add(std::shared_ptr<const Module> module);
  bool Remove(HINSTANCE handle);
  std::shared_ptr<const Module> Find(HINSTANCE handle) const;

 private:
  struct Slot {
    std::uint32_t generation = 0;
    std::shared_ptr<const Module> module;  // null while the slot is free
  };
  // The slot of a handle that designates a live module, or null.
  const Slot* Resolve(HINSTANCE handle) const;

  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_slots_;
};

}  // namespace win32

#endif
