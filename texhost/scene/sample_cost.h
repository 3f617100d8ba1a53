// The work that one sample of a texture costs: the texture itself, plus the
// cost of each sub-map in its slots, a sub-map used in several slots counted
// each time it is used, since each use evaluates it. A texture whose slots
// each hold the next, thirty deep, costs 4^30 evaluations a sample and would
// never finish a render, so every graph of sub-maps is held to a bound.
#ifndef TRIHUE_TEXHOST_SCENE_SAMPLE_COST_H
#define TRIHUE_TEXHOST_SCENE_SAMPLE_COST_H

#include <cstdint>
#include <string>
#include <unordered_map>

#include "host/mtlbase.h"

namespace texhost {

// The most evaluations one sample of a top-level texture may cost. A
// texture with four levels of sub-maps under it, four in each, costs 341.
// Measured with eval_bench (BM_EvalColorPerEvaluation), an evaluation in a
// deep graph takes 19 ns (Trihues) to 35 ns on average (with the host's
// noise, the slowest map, in every last slot), so a sample at the bound
// takes about 0.3 to 0.6 ms.
constexpr uint64_t kMaxSampleCost = 16384;

// Costs of textures, each worked out once however many textures share it, so
// that the costs of every texture in a graph take time linear in its size.
class SampleCostCounter {
 public:
  // Saturates at UINT64_MAX; a texture that reaches itself through its slots
  // (which the reference system never lets happen) costs that too.
  uint64_t CostOf(Texmap* tex);
  // Takes `cost` as the cost of `tex` from now on, whatever its slots hold.
  void Assume(Texmap* tex, uint64_t cost) { known_[tex] = cost; }

 private:
  std::unordered_map<Texmap*, uint64_t> known_;
};

// The cost of a sample of `tex` with `map` (null for none) in its slot `slot`
// in place of what the slot holds.
uint64_t SampleCostWith(Texmap* tex, int slot, Texmap* map);

// Throws CommandError, naming the slot, the cost and the bound, when `map` in
// slot `slot` of the top-level texture `tex` would make a sample of it cost
// more than kMaxSampleCost. `slotName` names the slot for the message.
void CheckSubMapChoice(Texmap* tex, int slot, Texmap* map, const std::string& slotName);
// The same for a slot of `level`, a texture anywhere below the top-level
// texture `top` (or `top` itself): what a sample of `top` would cost.
void CheckSubMapChoiceWithin(Texmap* top, Texmap* level, int slot, Texmap* map, const std::string& slotName);

// "N evaluations" for a cost, or "more than 18446744073709551614 evaluations"
// once it saturates.
std::string SampleCostText(uint64_t cost);

}  // namespace texhost

#endif
