// What an undoable pick of a colour costs in memory when the colour has many
// keys: the heap that the undo history keeps for each pick, and the most the
// pick takes at once beyond what was in use. A pick is what a swatch's page
// does with a final change: a hold around one SetValue, accepted as a step.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "host/hold.h"
#include "host/paramblock.h"
#include "support/bench_plugin.h"
#include "support/heap_meter.h"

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

}  // namespace

int main(int argc, char** argv) {
  bench::LoadPluginOnce();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
