// Samples per second of the preview renderer on 1, 2, 4, ... threads up to
// every core, its parallel efficiency, and its peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/analytic_objects.h"
#include "render/renderer.h"
#include "support/bench_plugin.h"
#include "support/heap_meter.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kSide = 1024;

struct FlatSphere {
  render::SphereObject sphere;
  render::PerspectiveCamera camera{sphere.BoundingRadius(), kSide, kSide};
  render::RenderSettings settings;
  bench::HeldTexture tex;

  FlatSphere() {
    settings.width = settings.height = kSide;
    settings.shading = render::Shading::kFlat;
  }
};

void BM_RenderFlatSphere(benchmark::State& state) {
  FlatSphere scene;
  render::WorkerPool pool(int(state.range(0)));
  render::Renderer renderer(pool, scene.settings);
  render::FloatImage image;
  for (auto _ : state) {
    render::Renderer::UpdateForFrame(*scene.tex, 0);
    renderer.Shade(*scene.tex, scene.sphere, scene.camera, 0, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  const int cores = render::WorkerPool::HardwareThreads();
  for (int n = 1; n < cores; n *= 2) b->Arg(n);
  b->Arg(cores);
}
BENCHMARK(BM_RenderFlatSphere)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

// The machine's own ceiling: the same pool over as many jobs as the render
// has rows, each of pure arithmetic on its own cache line. Where this scales
// below 1, the render cannot do better (a shared machine, clocks that fall
// as more cores work).
void BM_PoolArithmetic(benchmark::State& state) {
  render::WorkerPool pool(int(state.range(0)));
  struct alignas(64) Slot {
    float value;
  };
  std::vector<Slot> results(kSide);
  auto job = [&](size_t i) {
    float x = float(i);
    for (int k = 0; k < 20000; ++k) x = x * 0.999f + 1.0f;
    results[i].value = x;
  };
  for (auto _ : state) {
    pool.ForEach(results.size(), job);
    benchmark::DoNotOptimize(results.data());
  }
}
BENCHMARK(BM_PoolArithmetic)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

// The heap that one render takes beyond what was in use before it, and the
// process's peak resident size.
void BM_RenderPeakMemory(benchmark::State& state) {
  FlatSphere scene;
  render::WorkerPool pool(render::WorkerPool::HardwareThreads());
  render::Renderer renderer(pool, scene.settings);
  int64_t peak = 0;
  for (auto _ : state) {
    heap_meter::ResetPeak();
    const int64_t before = heap_meter::BytesInUse();
    render::FloatImage image = renderer.Render(*scene.tex, scene.sphere, scene.camera, 0);
    benchmark::DoNotOptimize(image.pixels.data());
    peak = heap_meter::PeakBytes() - before;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["heap_MiB"] = double(peak) / (1 << 20);
  state.counters["maxrss_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_RenderPeakMemory)->UseRealTime()->Unit(benchmark::kMillisecond);

// Seconds per iteration by thread count of the benchmark `family`.
std::map<int, double> ByThreads(const bench::RatioReporter::Times& t, const std::string& family) {
  std::map<int, double> byThreads;
  const std::string prefix = family + "/";
  for (const auto& [name, seconds] : t) {
    if (name.rfind(prefix, 0) == 0) byThreads[std::atoi(name.c_str() + prefix.size())] = seconds;
  }
  return byThreads;
}

void PrintSummary(const bench::RatioReporter::Times& t) {
  const std::map<int, double> render = ByThreads(t, "BM_RenderFlatSphere");
  const std::map<int, double> ceiling = ByThreads(t, "BM_PoolArithmetic");
  if (!render.count(1)) return;
  std::printf("Flat-shaded sphere, %d x %d (target: efficiency >= 0.8 up to %d cores):\n", kSide, kSide,
              render::WorkerPool::HardwareThreads());
  std::puts("  threads   Msamples/s   speed-up   efficiency   machine's arithmetic efficiency");
  for (const auto& [threads, seconds] : render) {
    const double efficiency = render.at(1) / seconds / threads;
    std::printf("  %7d   %10.1f   %8.2f   %10.2f", threads, kSide * kSide / seconds / 1e6, render.at(1) / seconds,
                efficiency);
    if (ceiling.count(1) && ceiling.count(threads)) {
      std::printf("   %10.2f", ceiling.at(1) / ceiling.at(threads) / threads);
    }
    std::puts(efficiency >= 0.8 ? "" : "   (below 0.8)");
  }
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithSummary(argc, argv, PrintSummary); }
