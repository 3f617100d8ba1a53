// What an undoable pick of a colour costs in memory when the colour has many
// keys: the heap that the undo history keeps for each pick, and the most the
// pick takes at once beyond what was in use. A pick is what a swatch's page
// does with a final change: a hold around one SetValue, accepted as a step.
// And what a session of picks costs when each is followed by a new sub-map,
// which ends the one before it while the history grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "host/hold.h"
#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "plugin_host/map_description.h"
#include "support/bench_plugin.h"
#include "support/heap_meter.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kXColor = 1;
constexpr TimeValue kKeySpacing = 200;

// The texture's X colour keyed at 0, 200, 400, ... `keys` times.
IParamBlock* KeyedBlock(Texmap& tex, int64_t keys) {
  auto* block = dynamic_cast<IParamBlock*>(tex.GetReference(1));
  for (int64_t k = 0; k < keys; ++k) {
    const float v = float(k % 256) / 255.0f;
    block->SetValue(kXColor, TimeValue(k * kKeySpacing), Color(v, 1 - v, 0.5f));
  }
  return block;
}

// Each pick in animate mode sets a key at its own time: an existing key's
// time (`offset` 0) changes that key, a time between two keys adds one.
void Picks(benchmark::State& state, TimeValue offset) {
  bench::HeldTexture tex;
  host::SetAnimateMode(true);
  IParamBlock* block = KeyedBlock(*tex, state.range(0));
  theHold.Clear();
  int64_t peakOverUse = 0;
  TimeValue t = offset;
  for (auto _ : state) {
    const int64_t inUse = heap_meter::BytesInUse();
    heap_meter::ResetPeak();
    theHold.Begin();
    block->SetValue(kXColor, t, Color(0.25f, 0.5f, 0.75f));
    theHold.Accept("Param Change");
    if (heap_meter::PeakBytes() - inUse > peakOverUse) peakOverUse = heap_meter::PeakBytes() - inUse;
    t += 7 * kKeySpacing;
  }
  const int64_t withHistory = heap_meter::BytesInUse();
  theHold.Clear();
  host::SetAnimateMode(false);
  const double picks = double(state.iterations());
  state.counters["history_bytes_per_pick"] = double(withHistory - heap_meter::BytesInUse()) / picks;
  state.counters["peak_bytes_over_use"] = double(peakOverUse);
}

void BM_PickChangingAKey(benchmark::State& state) { Picks(state, 0); }
void BM_PickAddingAKey(benchmark::State& state) { Picks(state, kKeySpacing / 2); }

// 40 picks, as a person makes them in a session; the history of each run is
// dropped at its end.
BENCHMARK(BM_PickChangingAKey)->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickAddingAKey)->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(40)->Unit(benchmark::kMicrosecond);

// A session of `pick x` and `map x checker` pairs, as the editor makes them:
// each pick an undo step, each map ending the map before it (four objects)
// while every step stays in the history. The time is the whole session's.
void BM_PicksAndMaps(benchmark::State& state) {
  texhost::RegisterStandardMaps();
  const texhost::MapOption checker = texhost::ParseMapOption("x=checker");
  for (auto _ : state) {
    bench::HeldTexture tex;
    auto* block = dynamic_cast<IParamBlock*>(tex->GetReference(1));
    for (int64_t pair = 0; pair < state.range(0); ++pair) {
      theHold.Begin();
      block->SetValue(kXColor, 0, Color(float(pair % 256) / 255.0f, 0, 0));
      theHold.Accept("Param Change");
      tex->SetSubTexmap(kXColor, texhost::BuildMap(checker.map));
    }
    theHold.Clear();
  }
  state.counters["per_pair"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PicksAndMaps)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

void PrintSummary(const bench::RatioReporter::Times& t) {
  const char* large = "BM_PicksAndMaps/80000";
  const char* small = "BM_PicksAndMaps/10000";
  if (!t.count(large) || !t.count(small)) return;
  std::puts("Session time against its length (linear: the two figures about equal):");
  std::printf("  %-34s %6.2f x the time for %.2f x the pairs\n", "80,000 pairs / 10,000 pairs", t.at(large) / t.at(small),
              8.0);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithSummary(argc, argv, PrintSummary); }
