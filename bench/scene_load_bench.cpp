// How long a scene file takes to load, by its number of objects: the time
// per object must stay about the same from the smallest file to the largest
// that the limits admit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "host/chunks.h"
#include "plugin_host/texture_setup.h"
#include "scene/file.h"
#include "scene/format.h"
#include "scene/graph.h"
#include "support/bench_plugin.h"
#include "support/ratio_reporter.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each Trihue is four objects: itself, its generator, the generator's block
// and its colour block.
constexpr int kObjectsPerTrihue = 4;
constexpr int kChainLength = 100;
constexpr Class_ID kTrihueID(0x43070A1B, 0x75D45F3B);

// A scene file written record by record: Trihues whose references are given
// by index (-1 keeps what the class makes), every one in `slots` named.
Bytes TrihueRecords(const std::vector<std::vector<int32_t>>& refs, const std::vector<int32_t>& slots) {
  using namespace texhost::scene_format;
  host::ChunkWriter w;
  w.WriteRaw(kSignature, sizeof kSignature);
  w.BeginChunk(kVersionChunk);
  const unsigned char version[4] = {BYTE(kMajorVersion), 0, BYTE(kMinorVersion), 0};
  w.Write(version, sizeof version, nullptr);
  w.EndChunk();
  w.BeginChunk(kObjectsChunk);
  for (const std::vector<int32_t>& out : refs) {
    w.BeginChunk(kObjectChunk);
    w.BeginChunk(kClassChunk);
    host::WriteU32(&w, kTexmapSuperClass);
    host::WriteU32(&w, kTrihueID.PartA());
    host::WriteU32(&w, kTrihueID.PartB());
    host::WriteString(&w, "Trihue");
    w.EndChunk();
    w.BeginChunk(kReferencesChunk);
    host::WriteU32(&w, ULONG(out.size()));
    for (int32_t r : out) host::WriteI32(&w, r);
    w.EndChunk();
    w.EndChunk();
  }
  w.EndChunk();
  w.BeginChunk(kSlotsChunk);
  for (int32_t index : slots) {
    w.BeginChunk(kSlotChunk);
    host::WriteString(&w, "Map #" + std::to_string(index));
    host::WriteI32(&w, index);
    w.EndChunk();
  }
  w.EndChunk();
  return w.Bytes();
}

// A chain of 100 Trihues (one sub-map each) first in the file, then `tops`
// Trihues in slots of their own, each with the chain in its X colour: linked
// in the file's order, every top once searched the whole chain for a cycle.
Bytes SharedChainScene(int tops) {
  std::vector<std::vector<int32_t>> refs;
  for (int i = 0; i < kChainLength; ++i) refs.push_back({-1, -1, -1, i + 1 < kChainLength ? i + 1 : -1});
  std::vector<int32_t> slots;
  for (int i = 0; i < tops; ++i) {
    slots.push_back(int32_t(refs.size()));
    refs.push_back({-1, -1, -1, 0});
  }
  return TrihueRecords(refs, slots);
}

// A full tree of Trihues, four sub-maps under each, `levels` deep.
Texmap* Tree(int levels) {
  Texmap* tex = texhost::CreateTrihue();
  if (levels > 1) {
    for (int slot = 0; slot < 4; ++slot) tex->SetSubTexmap(slot, Tree(levels - 1));
  }
  return tex;
}

Bytes TreeScene(int levels) {
  bench::LoadPluginOnce();
  texhost::Scene scene;
  scene.Add("Map #1", Tree(levels));
  return texhost::EncodeScene(scene);
}

void Load(benchmark::State& state, const Bytes& bytes) {
  size_t objects = 0;
  for (auto _ : state) {
    std::unique_ptr<texhost::Scene> scene = texhost::DecodeScene(bytes.data(), bytes.size());
    objects = texhost::NumberObjects(*scene).objects.size();
  }
  state.counters["objects"] = double(objects);
  state.counters["per_object"] =
      benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Sizes in Trihues on top of the chain: about 4,500, 16,800 and 65,536 objects.
void BM_LoadSharedChain(benchmark::State& state) {
  bench::LoadPluginOnce();
  const Bytes bytes = SharedChainScene(int(state.range(0)));
  Load(state, bytes);
}
BENCHMARK(BM_LoadSharedChain)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(int(texhost::scene_format::kMaxObjects) / kObjectsPerTrihue - kChainLength)
    ->Unit(benchmark::kMillisecond);

// Trees of 341, 1,365 and 5,461 Trihues (1,364 to 21,844 objects).
void BM_LoadTree(benchmark::State& state) {
  const Bytes bytes = TreeScene(int(state.range(0)));
  Load(state, bytes);
}
BENCHMARK(BM_LoadTree)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void PrintSummary(const bench::RatioReporter::Times& t) {
  auto ratio = [&](const char* label, const char* large, const char* small, double sizeRatio) {
    if (!t.count(large) || !t.count(small)) return;
    std::printf("  %-34s %6.2f x the time for %.2f x the objects\n", label, t.at(large) / t.at(small), sizeRatio);
  };
  std::puts("Load time against size (linear: the two figures about equal):");
  ratio("shared chain, largest / smallest", "BM_LoadSharedChain/16284", "BM_LoadSharedChain/1024",
        double(16284 * kObjectsPerTrihue + kChainLength * kObjectsPerTrihue) /
            double(1024 * kObjectsPerTrihue + kChainLength * kObjectsPerTrihue));
  ratio("tree, largest / smallest", "BM_LoadTree/7", "BM_LoadTree/5", 5461.0 / 341.0);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithSummary(argc, argv, PrintSummary); }
