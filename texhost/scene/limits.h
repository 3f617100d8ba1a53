// The limits that every scene keeps, one definition for saving and loading:
// counted on the objects as they are once made, every part that an object
// makes for itself included (a texture's generator and parameter blocks),
// since saving writes each of them. So a scene that loads can be saved, and
// what is saved loads again.
#ifndef TRIHUE_TEXHOST_SCENE_LIMITS_H
#define TRIHUE_TEXHOST_SCENE_LIMITS_H

#include <string>

#include "scene/graph.h"
#include "scene/scene.h"

namespace texhost {

// What breaks a limit: the slot (-1 for none) and the object (null for the
// scene as a whole) where it shows, and what is wrong there.
struct LimitProblem {
  int slot = -1;
  ReferenceTarget* object = nullptr;
  std::string message;  // empty when every limit is kept
};

// Checks the number of objects, the references of each, cycles, the depth
// of the references (scene_format's limits) and the cost of a sample of each
// slot's texture (kMaxSampleCost), in time linear in the scene's size.
LimitProblem CheckSceneLimits(const Scene& scene, const NumberedObjects& numbered);

}  // namespace texhost

#endif
