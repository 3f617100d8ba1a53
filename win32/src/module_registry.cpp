#include "module_registry.h"

namespace win32 {
namespace {

static_assert(sizeof(HINSTANCE) == 8, "handles carry a 32-bit slot and a 32-bit generation");

HINSTANCE EncodeHandle(std::size_t slot, std::uint32_t generation) {
  const std::uint64_t value = std::uint64_t(generation) << 32 | std::uint64_t(slot + 1);
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(value));
}

}  // namespace

ModuleRegistry& ModuleRegistry::Instance() {
  static ModuleRegistry* registry = new ModuleRegistry;
  return *registry;
}

HINSTANCE ModuleRegistry::Add(std::shared_ptr<const Module> module) {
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
  return EncodeHandle(slot, entry.generation);
}

const ModuleRegistry::Slot* ModuleRegistry::Resolve(HINSTANCE handle) const {
  const auto value = std::uint64_t(reinterpret_cast<std::uintptr_t>(handle));
  const std::uint64_t slot_plus_one = value & 0xFFFFFFFFu;
  const auto generation = std::uint32_t(value >> 32);
  if (slot_plus_one == 0 || slot_plus_one > slots_.size()) return nullptr;
  const Slot& slot = slots_[slot_plus_one - 1];
  if (!slot.module || slot.generation != generation) return nullptr;
  return &slot;
}

bool ModuleRegistry::Remove(HINSTANCE handle) {
  std::shared_ptr<const Module> removed;  // released after the lock
  std::lock_guard lock(mutex_);
  const Slot* slot = Resolve(handle);
  if (!slot) return false;
  const auto index = std::size_t(slot - slots_.data());
  removed = std::move(slots_[index].module);
  free_slots_.push_back(index);
  return true;
}

std::shared_ptr<const Module> ModuleRegistry::Find(HINSTANCE handle) const {
  std::lock_guard lock(mutex_);
  const Slot* slot = Resolve(handle);
  return slot ? slot->module : nullptr;
}

}  // namespace win32
