// A scene: named top-level objects (textures and other maps), each held
// through the reference system, together with everything they reference.
#ifndef TRIHUE_TEXHOST_SCENE_H
#define TRIHUE_TEXHOST_SCENE_H

#include <memory>
#include <string>
#include <vector>

#include "host/mtlbase.h"

namespace texhost {

class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Ends every object that nothing outside the scene holds.
  ~Scene();

  // Holds `object` under `name`.
  void Add(const std::string& name, ReferenceTarget* object);

  size_t NumSlots() const { return slots_.size(); }
  const std::string& SlotName(size_t i) const { return slots_[i].name; }
  ReferenceTarget* SlotObject(size_t i) const { return slots_[i].holder->Get(); }

  // The first slot that holds a texture map, or null.
  Texmap* FirstTexmap() const;

 private:
  struct Slot {
    std::string name;
    std::unique_ptr<host::RefHolder> holder;
  };
  std::vector<Slot> slots_;
};

// The object `object` taken out of the scene: the scene ends, and the object
// (which must be in it) is handed back unheld, as a class descriptor's
// Create hands out a new one.
ReferenceTarget* TakeFromScene(std::unique_ptr<Scene> scene, ReferenceTarget* object);

}  // namespace texhost

#endif
