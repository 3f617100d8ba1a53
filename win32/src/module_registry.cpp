/*
 * Hands out module handles over a vector of slots and reuses freed slots, the latest freed first.
 * Resolve turns a handle back into its slot, and neither it nor HandleOf locks, so callers must
 * hold mutex_ first. Find returns shared ownership and Image a copy, so both results stay usable
 * after the module is removed.
 */
#include "module_registry.h"

#include <win32/text.h>

#include <utility>

namespace win32 {
namespace {

static_assert(sizeof(HINSTANCE) == 8, "handles carry a 32-bit slot and a 32-bit generation");

HINSTANCE EncodeHandle(std::size_t slot, std::uint32_t generation) {
  // Slot 2 in generation 5 becomes 0x0000000500000003. The added 1 keeps the low half from being
  // 0, which Resolve rejects.
  const std::uint64_t value = std::uint64_t(generation) << 32 | std::uint64_t(slot + 1);
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(value));
}

std::string_view LastComponent(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModuleRegistry& ModuleRegistry::Instance() {
  static ModuleRegistry* registry = new ModuleRegistry;
  return *registry;
}

HINSTANCE ModuleRegistry::Add(std::shared_ptr<const Module> module, ModuleImage image) {
  std::lock_guard lock(mutex_);
  std::size_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = slots_.size();
    slots_.emplace_back();
  }
  Slot& entry = slots_[slot];
  entry.generation = entry.generation == UINT32_MAX ? 1 : entry.generation + 1;  // never 0
  entry.module = std::move(module);
  entry.image = image;
  return EncodeHandle(slot, entry.generation);
}

const ModuleRegistry::Slot* ModuleRegistry::Resolve(HINSTANCE handle) const {
  const auto value = std::uint64_t(reinterpret_cast<std::uintptr_t>(handle));
  const std::uint64_t slot_plus_one = value & 0xFFFFFFFFu;
  const auto generation = std::uint32_t(value >> 32);
  if (slot_plus_one == 0 || slot_plus_one > slots_.size()) return nullptr;
  const Slot& slot = slots_[slot_plus_one - 1];
  // Remove leaves the generation as it was, so an old handle still matches a free slot; the null
  // module rejects it until Add raises the generation.
  if (!slot.module || slot.generation != generation) return nullptr;
  return &slot;
}

HINSTANCE ModuleRegistry::HandleOf(std::size_t index) const { return EncodeHandle(index, slots_[index].generation); }

bool ModuleRegistry::Remove(HINSTANCE handle) {
  // Declared before the lock and so destroyed after it: if this is the last reference, the module
  // is destroyed without holding up other users of the registry.
  std::shared_ptr<const Module> removed;  // released after the lock
  std::lock_guard lock(mutex_);
  Slot* slot = Resolve(handle);
  if (!slot) return false;
  removed = std::move(slot->module);
  slot->image = ModuleImage{};
  free_slots_.push_back(std::size_t(slot - slots_.data()));
  return true;
}

std::shared_ptr<const Module> ModuleRegistry::Find(HINSTANCE handle) const {
  std::lock_guard lock(mutex_);
  const Slot* slot = Resolve(handle);
  return slot ? slot->module : nullptr;
}

std::optional<ModuleImage> ModuleRegistry::Image(HINSTANCE handle) const {
  std::lock_guard lock(mutex_);
  const Slot* slot = Resolve(handle);
  if (!slot) return std::nullopt;
  return slot->image;
}

HINSTANCE ModuleRegistry::FindMapped(const void* base) const {
  // Modules made from resources alone have a null base, and a null argument would match the first
  // of them.
  if (!base) return nullptr;
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].module && slots_[i].image.base == base) return HandleOf(i);
  }
  return nullptr;
}

HINSTANCE ModuleRegistry::FindByFileName(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // A name with a separator is compared with the whole path, a bare one with the last component:
  // "a.so" finds "/x/A.so", but "x/a.so" does not.
  const bool whole = LastComponent(name).size() != name.size();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].module || !slots_[i].image.base) continue;
    const std::string& file = slots_[i].module->file_name();
    if (EqualsIgnoringCase(whole ? std::string_view(file) : LastComponent(file), name)) return HandleOf(i);
  }
  return nullptr;
}

}  // namespace win32
