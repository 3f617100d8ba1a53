/*
 * Counts the evaluations that one sample of a texture takes and refuses a choice of map that
 * exceeds the bound. The checks work out the cost as if the slot already held the new map, without
 * touching any texture, so they can run before the change is made. Totals stick at the largest
 * value instead of wrapping, so that a huge graph cannot pass for a cheap one.
 */
#include "scene/sample_cost.h"

#include <limits>
#include <vector>

#include "text/errors.h"

namespace texhost {
namespace {

constexpr uint64_t kSaturated = std::numeric_limits<uint64_t>::max();

// The test subtracts because a + b could itself wrap around.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > kSaturated - b ? kSaturated : a + b; }

}  // namespace

uint64_t SampleCostCounter::CostOf(Texmap* tex) {
  if (!tex) return 0;
  if (auto it = known_.find(tex); it != known_.end()) return it->second;
  // Depth-first without recursion, so that a deep graph cannot exhaust the
  // stack. A texture is known once every slot of it is; one on the path
  // (seen, not known) that is reached again would close a cycle.
  struct Frame {
    Texmap* tex;
    int next;
    uint64_t cost;
  };
  // Each frame starts at 1 for the texture itself, so a map without sub-maps costs 1 and one with
  // four of those costs 5.
  std::vector<Frame> path{{tex, 0, 1}};
  std::unordered_map<Texmap*, bool> onPath{{tex, true}};
  while (!path.empty()) {
    Frame& top = path.back();
    if (top.next < top.tex->NumSubTexmaps()) {
      Texmap* sub = top.tex->GetSubTexmap(top.next++);
      if (!sub) continue;
      if (auto it = known_.find(sub); it != known_.end()) {
        // A shared map is walked once, but its full cost is added at each use.
        top.cost = SaturatingAdd(top.cost, it->second);
      } else if (onPath[sub]) {
        top.cost = kSaturated;
      } else {
        onPath[sub] = true;
        path.push_back({sub, 0, 1});
      }
      continue;
    }
    // Copied, because pop_back ends the frame that `top` refers to.
    const Frame done = top;
    path.pop_back();
    onPath[done.tex] = false;
    known_[done.tex] = done.cost;
    if (!path.empty()) path.back().cost = SaturatingAdd(path.back().cost, done.cost);
  }
  return known_[tex];
}

uint64_t SampleCostWith(Texmap* tex, int slot, Texmap* map) {
  SampleCostCounter counter;
  // With a map of cost 5 chosen and one of cost 1 in another slot, the sum is 1 + 5 + 1 = 7.
  uint64_t cost = SaturatingAdd(1, counter.CostOf(map));
  for (int i = 0; i < tex->NumSubTexmaps(); ++i) {
    if (i != slot) cost = SaturatingAdd(cost, counter.CostOf(tex->GetSubTexmap(i)));
  }
  return cost;
}

namespace {

void CheckCost(uint64_t cost, const std::string& slotName) {
  if (cost <= kMaxSampleCost) return;
  throw CommandError("that map in slot " + slotName + " would make one sample of the texture cost " +
                     SampleCostText(cost) + ", more than the bound of " + std::to_string(kMaxSampleCost));
}

}  // namespace

void CheckSubMapChoice(Texmap* tex, int slot, Texmap* map, const std::string& slotName) {
  CheckCost(SampleCostWith(tex, slot, map), slotName);
}

void CheckSubMapChoiceWithin(Texmap* top, Texmap* level, int slot, Texmap* map, const std::string& slotName) {
  SampleCostCounter counter;
  // The walk from `top` finds this cost wherever it meets `level` and does not descend into it, so
  // the old map in the slot is not counted there.
  counter.Assume(level, SampleCostWith(level, slot, map));
  CheckCost(counter.CostOf(top), slotName);
}

std::string SampleCostText(uint64_t cost) {
  if (cost == kSaturated) return "more than " + std::to_string(kSaturated - 1) + " evaluations";
  return std::to_string(cost) + " evaluations";
}

}  // namespace texhost
