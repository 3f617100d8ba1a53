#include "scene/scene.h"

namespace texhost {

// Last slot first: a target that many slots' objects share lists them as its
// dependents in the order they took it, so that each one ends at the back of
// that list and its removal takes constant time.
Scene::~Scene() {
  while (!slots_.empty()) slots_.pop_back();
}

void Scene::Add(const std::string& name, ReferenceTarget* object) {
  slots_.push_back(Slot{name, std::make_unique<host::RefHolder>(object)});
}

Texmap* Scene::FirstTexmap() const {
  for (const Slot& slot : slots_) {
    if (auto* tex = dynamic_cast<Texmap*>(slot.holder->Get())) return tex;
  }
  return nullptr;
}

ReferenceTarget* TakeFromScene(std::unique_ptr<Scene> scene, ReferenceTarget* object) {
  // Held here while the scene ends, so that objects of the scene that
  // reference it do not take it with them.
  host::RefHolder keep(object);
  scene.reset();
  return keep.Release();
}

}  // namespace texhost
