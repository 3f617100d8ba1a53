// How fast the plug-in evaluates, beside the floor of its arithmetic alone
// and the cost of its virtual calls alone; what its Update costs; and what
// texhost eval's stream of points costs around the evaluation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "call_chain.h"
#include "colorcube.h"
#include "commands/point_stream.h"
#include "commands/text_output.h"
#include "host/paramblock.h"
#include "support/bench_plugin.h"
#include "support/heap_meter.h"
#include "support/point_cloud.h"
#include "support/ratio_reporter.h"
#include "plugin_host/texture_setup.h"
#include "maps/solid_pattern_map.h"
#include "plugin_host/map_description.h"
#include "scene/sample_cost.h"

namespace {

using bench::kCloudPoints;
using bench::OverPointCloud;

void BM_EvalColor(benchmark::State& state) {
  bench::HeldTexture tex;
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  OverPointCloud(state, [&](ShadeContext& sc, const Point3&) { return tex->EvalColor(sc); });
}
BENCHMARK(BM_EvalColor);

void BM_InlineFormula(benchmark::State& state) {
  const AColor c0(0, 0, 0), c1(1, 0, 0), c2(0, 1, 0), c3(0, 0, 1);
  OverPointCloud(state, [&](ShadeContext&, const Point3& p) {
    const Point3 n = colorcube::Normalize(p, bench::CloudBox());
    return colorcube::Blend(c0, c1, c2, c3, n.x, n.y, n.z);
  });
}
BENCHMARK(BM_InlineFormula);

void BM_CallChain(benchmark::State& state) {
  std::unique_ptr<bench::ChainGenerator> generator(bench::NewChainGenerator());
  std::unique_ptr<bench::ChainMap> map(bench::NewChainMap(generator.get()));
  OverPointCloud(state, [&](ShadeContext& sc, const Point3&) { return map->EvalColor(sc); });
}
BENCHMARK(BM_CallChain);

// (b) with the texture's own generator, the host's standard one, in place of
// the pass-through.
void BM_CallChainStdGenerator(benchmark::State& state) {
  bench::HeldTexture tex;
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  // Reference 0 of the texture is its generator.
  std::unique_ptr<bench::ChainMap> map(bench::NewChainMapOver(static_cast<XYZGen*>(tex->GetReference(0))));
  OverPointCloud(state, [&](ShadeContext& sc, const Point3&) { return map->EvalColor(sc); });
}
BENCHMARK(BM_CallChainStdGenerator);

void BM_EvalColorWithSubMap(benchmark::State& state) {
  bench::HeldTexture tex;
  // Another Trihue as the X colour's sub-map.
  tex->SetSubTexmap(1, texhost::CreateTrihue());
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  OverPointCloud(state, [&](ShadeContext& sc, const Point3&) { return tex->EvalColor(sc); });
}
BENCHMARK(BM_EvalColorWithSubMap);

// A texture whose sample costs thousands of evaluations: six levels of
// Trihues, each with the next in all four slots, and under the last a map of
// the kind benchmarked in each slot: 1,365 Trihues and 4,096 of those maps a
// sample (or 5,461 Trihues). The time per evaluation, times the bound on a
// sample's cost (kMaxSampleCost), is the longest a sample can take.
constexpr int kCostLevels = 6;
constexpr uint64_t kCostOfLevels = 5461;  // (4^7 - 1) / 3
const char* const kLeafKinds[] = {"trihue", "checker", "noise"};

void BM_EvalColorPerEvaluation(benchmark::State& state) {
  texhost::RegisterStandardMaps();
  bench::HeldTexture tex;
  Texmap* level = &*tex;
  for (int i = 1; i <= kCostLevels; ++i) {
    const bool last = i == kCostLevels;
    Texmap* next = last ? nullptr : texhost::CreateTrihue();
    for (int slot = 0; slot < 4; ++slot) {
      level->SetSubTexmap(slot, last ? texhost::BuildMap(texhost::ParseMapOption(std::string("x=") +
                                                                                    kLeafKinds[state.range(0)]).map)
                                     : next);
    }
    if (!last) level = next;
  }
  if (texhost::SampleCostCounter().CostOf(&*tex) != kCostOfLevels) {
    state.SkipWithError("the texture does not cost what it should");
    return;
  }
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  texhost::PointShadeContext sc(bench::CloudBox(), 0);
  const std::vector<Point3>& points = bench::PointCloud();
  size_t next = 0;
  for (auto _ : state) {
    sc.SetPoint(points[next], Point3(0.01f, 0.01f, 0));
    next = (next + 1) % 4096;
    benchmark::DoNotOptimize(tex->EvalColor(sc));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCostOfLevels));
}
BENCHMARK(BM_EvalColorPerEvaluation)->DenseRange(0, 2);

void BM_EvalMono(benchmark::State& state) {
  bench::HeldTexture tex;
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  OverPointCloud(state, [&](ShadeContext& sc, const Point3&) { return tex->EvalMono(sc); });
}
BENCHMARK(BM_EvalMono);

// The points as text, one "X,Y,Z" a line in "%.9g" as a program writes them.
const std::string& PointLines() {
  static const std::string text = [] {
    std::string t;
    char line[64];
    for (const Point3& p : bench::PointCloud()) {
      t.append(line, size_t(std::snprintf(line, sizeof line, "%.9g,%.9g,%.9g\n", p.x, p.y, p.z)));
    }
    return t;
  }();
  return text;
}

// Text that goes nowhere, counted.
class CountingSink final : public texhost::TextSink {
 public:
  void Write(const char*, size_t size) override { bytes += size; }
  size_t bytes = 0;
};

// texhost eval's standard input as it takes it: blocks of 1 MiB parsed,
// evaluated (EvalColor and EvalMono) and printed, per point.
void BM_PointStream(benchmark::State& state) {
  bench::HeldTexture tex;
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  texhost::PointShadeContext sc(bench::CloudBox(), 0);
  const std::string& text = PointLines();
  constexpr size_t kBlock = size_t(1) << 20;
  CountingSink sink;
  for (auto _ : state) {
    texhost::TextBuffer out(sink);
    texhost::PointStream stream(&*tex, sc, out, "input");
    for (size_t at = 0; at < text.size(); at += kBlock) stream.Feed(text.data() + at, std::min(kBlock, text.size() - at));
    stream.Finish();
    out.Flush();
  }
  benchmark::DoNotOptimize(sink.bytes);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCloudPoints));
}
BENCHMARK(BM_PointStream);

void BM_UpdateHit(benchmark::State& state) {
  bench::HeldTexture tex;
  Interval valid = kForeverInterval;
  tex->Update(0, valid);
  for (auto _ : state) {
    valid = kForeverInterval;
    tex->Update(0, valid);
    benchmark::DoNotOptimize(valid);
  }
}
BENCHMARK(BM_UpdateHit);

// An animated X colour holds its value for an instant only, so every Update
// at another time than the last refreshes: four parameter reads.
void BM_UpdateMiss(benchmark::State& state) {
  bench::HeldTexture tex;
  host::SetAnimateMode(true);
  texhost::SetTrihueColor(&*tex, {1, Color(1, 0, 0)}, 0);
  texhost::SetTrihueColor(&*tex, {1, Color(0, 0, 1)}, 6000);
  host::SetAnimateMode(false);
  if (tex->Validity(0).InInterval(1)) {
    state.SkipWithError("the animated colour holds for longer than an instant");
    return;
  }
  TimeValue t = 0;
  for (auto _ : state) {
    Interval valid = kForeverInterval;
    tex->Update(t, valid);
    t ^= 1;
    benchmark::DoNotOptimize(valid);
  }
}
BENCHMARK(BM_UpdateMiss);

// One virtual call that narrows an interval: the order of cost a hit should have.
void BM_VirtualCall(benchmark::State& state) {
  std::unique_ptr<bench::ChainGenerator> generator(bench::NewChainGenerator());
  std::unique_ptr<bench::ChainMap> map(bench::NewChainMap(generator.get()));
  for (auto _ : state) {
    Interval valid = kForeverInterval;
    map->Touch(valid);
    benchmark::DoNotOptimize(valid);
  }
}
BENCHMARK(BM_VirtualCall);

// Making and ending one texture; its heap, with everything it references
// (generator, parameter blocks and their controllers), as counters.
void BM_TextureInstance(benchmark::State& state) {
  const int64_t bytesBefore = heap_meter::BytesInUse(), blocksBefore = heap_meter::BlocksInUse();
  int64_t bytes = 0, blocks = 0;
  {
    bench::HeldTexture tex;
    bytes = heap_meter::BytesInUse() - bytesBefore;
    blocks = heap_meter::BlocksInUse() - blocksBefore;
  }
  for (auto _ : state) {
    bench::HeldTexture tex;
    benchmark::DoNotOptimize(&*tex);
  }
  state.counters["bytes"] = double(bytes);
  state.counters["blocks"] = double(blocks);
}
BENCHMARK(BM_TextureInstance);

void PrintSummary(const bench::RatioReporter::Times& t) {
  auto perSample = [&](const char* name) { return t.count(name) ? t.at(name) / kCloudPoints * 1e9 : 0.0; };
  auto line = [&](const char* label, const char* name, const char* base) {
    if (!t.count(name) || !t.count(base)) return;
    std::printf("  %-28s %7.2f ns/sample  %5.2f x %s\n", label, perSample(name), t.at(name) / t.at(base), base);
  };
  std::puts("Evaluation per sample (ratios are what count):");
  line("(a) formula inlined", "BM_InlineFormula", "BM_CallChain");
  line("(b) virtual calls only", "BM_CallChain", "BM_CallChain");
  line("(b) with the std generator", "BM_CallChainStdGenerator", "BM_CallChain");
  line("EvalColor, TRIHUE.DLT", "BM_EvalColor", "BM_CallChain");
  line("EvalColor, one sub-map", "BM_EvalColorWithSubMap", "BM_EvalColor");
  line("EvalMono", "BM_EvalMono", "BM_EvalColor");
  line("eval's stream of points", "BM_PointStream", "BM_EvalColor");
  if (t.count("BM_EvalColor") && t.count("BM_CallChain")) {
    const double ratio = t.at("BM_EvalColor") / t.at("BM_CallChain");
    std::printf("  target: EvalColor within 1.5 x (b): %.2f x, %s\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
    if (t.count("BM_CallChainStdGenerator"))
      std::printf("  the same over (b) with the std generator: %.2f x\n",
                  t.at("BM_EvalColor") / t.at("BM_CallChainStdGenerator"));
  }
  for (int kind = 0; kind < 3; ++kind) {
    const std::string name = "BM_EvalColorPerEvaluation/" + std::to_string(kind);
    if (!t.count(name)) continue;
    const double perEvaluation = t.at(name) / double(kCostOfLevels);
    std::printf("  deep sub-maps, %-7s leaves  %7.2f ns/evaluation; a sample at the bound of %llu: %.3f ms\n",
                kLeafKinds[kind], perEvaluation * 1e9, (unsigned long long)texhost::kMaxSampleCost,
                perEvaluation * double(texhost::kMaxSampleCost) * 1e3);
  }
  if (t.count("BM_UpdateHit") && t.count("BM_VirtualCall")) {
    std::printf("Update: hit %.2f ns (%.2f x one virtual call of %.2f ns)", t.at("BM_UpdateHit") * 1e9,
                t.at("BM_UpdateHit") / t.at("BM_VirtualCall"), t.at("BM_VirtualCall") * 1e9);
    if (t.count("BM_UpdateMiss")) std::printf(", miss %.2f ns", t.at("BM_UpdateMiss") * 1e9);
    std::puts("");
  }
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithSummary(argc, argv, PrintSummary); }
