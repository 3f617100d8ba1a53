// The object graph of a scene: every object reachable from its slots through
// references, numbered once each, and the checks that a graph read from a
// file must pass before any of its objects is made.
#ifndef TRIHUE_TEXHOST_SCENE_GRAPH_H
#define TRIHUE_TEXHOST_SCENE_GRAPH_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/scene.h"

namespace texhost {

// The objects of a scene in breadth-first order from its slots, each once.
struct NumberedObjects {
  std::vector<ReferenceTarget*> objects;
  std::unordered_map<ReferenceTarget*, int32_t> index;

  // The index of `target`, or kNoObject for null.
  int32_t IndexOf(ReferenceTarget* target) const;
};
NumberedObjects NumberObjects(const Scene& scene);

// What is wrong with a graph of objects, and the object where it shows.
struct GraphProblem {
  int32_t object = -1;
  std::string message;  // empty when nothing is wrong
  bool tooDeep = false;  // the problem is the depth of the references
};

// The references of object i are refs[i], by object index (negative for
// none). Finds an index that names no object, a cycle, and a chain of
// references longer than scene_format::kMaxGraphDepth objects.
GraphProblem CheckObjectGraph(const std::vector<std::vector<int32_t>>& refs);

}  // namespace texhost

#endif
