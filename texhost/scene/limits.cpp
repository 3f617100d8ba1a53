/*
 * Checks a scene against the limits on object count, references, graph depth and sampling cost,
 * and returns the first breach found. The counts are tested before an object's index list is
 * filled, which bounds the lists. CheckObjectGraph then runs on them, and only a graph that it
 * accepts goes on to the cost count for each slot.
 */
#include "scene/limits.h"

#include "scene/format.h"
#include "scene/sample_cost.h"

namespace texhost {

using namespace scene_format;

LimitProblem CheckSceneLimits(const Scene& scene, const NumberedObjects& numbered) {
  if (numbered.objects.size() > kMaxObjects) {
    return {-1, nullptr,
            "the scene holds " + std::to_string(numbered.objects.size()) +
                " objects, counting those that its objects make for themselves, more than " +
                std::to_string(kMaxObjects)};
  }
  std::vector<std::vector<int32_t>> refs;
  refs.reserve(numbered.objects.size());
  for (ReferenceTarget* object : numbered.objects) {
    const int count = object->NumRefs();
    if (count < 0 || size_t(count) > kMaxReferences) {
      return {-1, object, "it has " + std::to_string(count) + " references, more than " + std::to_string(kMaxReferences)};
    }
    // List i belongs to numbered.objects[i], so the index in a GraphProblem leads straight back to
    // its object.
    std::vector<int32_t>& out = refs.emplace_back();
    for (int r = 0; r < count; ++r) out.push_back(numbered.IndexOf(object->GetReference(r)));
  }
  if (GraphProblem problem = CheckObjectGraph(refs); !problem.message.empty()) {
    if (problem.tooDeep) problem.message += ", counting the objects that each one makes for itself";
    return {-1, numbered.objects[size_t(problem.object)], problem.message};
  }
  SampleCostCounter costs;
  for (size_t i = 0; i < scene.NumSlots(); ++i) {
    // Null for an empty slot or an object that is not a Texmap, and CostOf is handed that null.
    auto* tex = dynamic_cast<Texmap*>(scene.SlotObject(i));
    const uint64_t cost = costs.CostOf(tex);
    if (cost > kMaxSampleCost) {
      return {int(i), tex,
              "one sample costs " + SampleCostText(cost) + " of textures, more than the bound of " +
                  std::to_string(kMaxSampleCost)};
    }
  }
  return {};
}

}  // namespace texhost
