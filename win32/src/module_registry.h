// The registry behind HINSTANCE values. A handle encodes a slot and the
// slot's generation, (generation << 32) | (slot + 1), so it is never null, and
// a slot reused after its module is removed has a new generation: the old
// handle then designates nothing, instead of the new module.
//
// Beside each module's file and resources the registry keeps what the loader
// needs: the mapped library, where it is mapped, and how many loads hold it.
#ifndef TRIHUE_WIN32_SRC_MODULE_REGISTRY_H
#define TRIHUE_WIN32_SRC_MODULE_REGISTRY_H

#include <win32/module.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace win32 {

struct ModuleImage {
  void* library = nullptr;     // the dynamic linker's handle; null for resources alone
  const void* base = nullptr;  // where the file is mapped; null for resources alone
  int loads = 1;               // references taken by loads and not yet freed
  bool pinned = false;         // never unloaded: mapped by the system, or pinned by a caller
};

class ModuleRegistry {
 public:
  // The process's registry; it lives until the process ends, so that modules
  // can still be destroyed from static destructors.
  static ModuleRegistry& Instance();

  HINSTANCE Add(std::shared_ptr<const Module> module, ModuleImage image = {});
  bool Remove(HINSTANCE handle);
  std::shared_ptr<const Module> Find(HINSTANCE handle) const;
  std::optional<ModuleImage> Image(HINSTANCE handle) const;
  // The module mapped at `base`, or null.
  HINSTANCE FindMapped(const void* base) const;
  // The first module whose file has this name (without regard to case), given
  // whole or as its last component; null if none.
  HINSTANCE FindByFileName(std::string_view name) const;
  // Changes the module's image under the registry's lock; false for a handle
  // that designates nothing.
  template <class Change>
  bool Update(HINSTANCE handle, Change change) {
    std::lock_guard lock(mutex_);
    Slot* slot = Resolve(handle);
    if (!slot) return false;
    change(slot->image);
    return true;
  }

 private:
  struct Slot {
    std::uint32_t generation = 0;
    std::shared_ptr<const Module> module;  // null while the slot is free
    ModuleImage image;
  };
  // The slot of a handle that designates a live module, or null.
  const Slot* Resolve(HINSTANCE handle) const;
  Slot* Resolve(HINSTANCE handle) { return const_cast<Slot*>(std::as_const(*this).Resolve(handle)); }
  HINSTANCE HandleOf(std::size_t index) const;

  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_slots_;
};

}  // namespace win32

#endif
