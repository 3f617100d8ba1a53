// What one sample of the preview renderer costs on one thread for each
// sample object, flat and lit, beside one evaluation of the texture alone;
// the parallel efficiency on 1, 2, 4, ... threads up to every core, for each
// sample object and for a large model, beside the machine's own; and the
// peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/analytic_objects.h"
#include "render/mesh_objects.h"
#include "render/renderer.h"
#include "render/sample_object.h"
#include "support/bench_plugin.h"
#include "support/heap_meter.h"
#include "support/point_cloud.h"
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

// One evaluation of the texture, measured as eval_bench measures it: what a
// render sample is compared with.
void BM_EvalColor(benchmark::State& state) {
  bench::HeldTexture tex;
  render::Renderer::UpdateForFrame(*tex, 0);
  bench::OverPointCloud(state, [&](ShadeContext& sc, const Point3&) { return tex->EvalColor(sc); });
}
BENCHMARK(BM_EvalColor);

const char* ShadingName(render::Shading shading) { return shading == render::Shading::kLit ? "lit" : "flat"; }

// The picture of one object as the main job makes it (the default camera,
// one sample a pixel) on one thread; the items are samples, hits or not.
void BM_RenderSample(benchmark::State& state, const std::string& name, render::Shading shading) {
  const std::unique_ptr<render::SampleObject> object = render::MakeSampleObject(name);
  const render::PerspectiveCamera camera(object->BoundingRadius(), kSide, kSide);
  render::RenderSettings settings;
  settings.width = settings.height = kSide;
  settings.shading = shading;
  bench::HeldTexture tex;
  render::WorkerPool pool(1);
  render::Renderer renderer(pool, settings);
  render::FloatImage image;
  for (auto _ : state) {
    render::Renderer::UpdateForFrame(*tex, 0);
    renderer.Shade(*tex, *object, camera, 0, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  double covered = 0;
  for (const AColor& pixel : image.pixels) covered += pixel.a;
  state.counters["hits"] = covered / double(image.pixels.size());
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

// The same samples cast without the texture (what a view sampled once keeps):
// the rays' part of a sample's cost.
void BM_CastSample(benchmark::State& state, const std::string& name) {
  const std::unique_ptr<render::SampleObject> object = render::MakeSampleObject(name);
  const render::PerspectiveCamera camera(object->BoundingRadius(), kSide, kSide);
  render::RenderSettings settings;
  settings.width = settings.height = kSide;
  render::WorkerPool pool(1);
  render::Renderer renderer(pool, settings);
  render::SampledView view;
  for (auto _ : state) {
    renderer.SampleView(*object, camera, view);
    benchmark::DoNotOptimize(view.chunks.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void RegisterSampleBenchmarks() {
  for (const std::string& name : render::SampleObjectNames()) {
    for (render::Shading shading : {render::Shading::kFlat, render::Shading::kLit}) {
      benchmark::RegisterBenchmark(("BM_RenderSample/" + name + "/" + ShadingName(shading)).c_str(),
                                   BM_RenderSample, name, shading)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("BM_CastSample/" + name).c_str(), BM_CastSample, name)
        ->Unit(benchmark::kMillisecond);
  }
}

// The objects of the thread table: the sample objects, and the teapot cut
// into 1,000,000 triangles as a person's large model.
const char kLargeModel[] = "teapot-1M";

std::vector<std::string> ThreadTableObjects() {
  std::vector<std::string> names = render::SampleObjectNames();
  names.push_back(kLargeModel);
  return names;
}

// Each made once for the whole program: the large model's tree takes a while.
const render::SampleObject& ThreadTableObject(const std::string& name) {
  static std::map<std::string, std::unique_ptr<render::SampleObject>> objects;
  std::unique_ptr<render::SampleObject>& object = objects[name];
  if (!object && name == kLargeModel) {
    render::TeapotMesh model = render::TessellateTeapot(125);
    object = std::make_unique<render::TriangleMesh>(std::move(model.vertices), std::move(model.triangles));
  } else if (!object) {
    object = render::MakeSampleObject(name);
  }
  return *object;
}

// A flat picture of the object, 1024 x 1024, one sample a pixel, on the
// benchmark's number of threads.
void BM_RenderThreads(benchmark::State& state, const std::string& name) {
  const render::SampleObject& object = ThreadTableObject(name);
  const render::PerspectiveCamera camera(object.BoundingRadius(), kSide, kSide);
  render::RenderSettings settings;
  settings.width = settings.height = kSide;
  settings.shading = render::Shading::kFlat;
  bench::HeldTexture tex;
  render::WorkerPool pool(int(state.range(0)));
  render::Renderer renderer(pool, settings);
  render::FloatImage image;
  for (auto _ : state) {
    render::Renderer::UpdateForFrame(*tex, 0);
    renderer.Shade(*tex, object, camera, 0, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  const int cores = render::WorkerPool::HardwareThreads();
  for (int n = 1; n < cores; n *= 2) b->Arg(n);
  b->Arg(cores);
}

void RegisterThreadBenchmarks() {
  for (const std::string& name : ThreadTableObjects()) {
    benchmark::RegisterBenchmark(("BM_RenderThreads/" + name).c_str(), BM_RenderThreads, name)
        ->Apply(ThreadCounts)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
}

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

// The cost of one sample of each object, flat and lit, on one thread, beside
// one EvalColor, and the target of the flat sphere.
void PrintSampleCosts(const bench::RatioReporter::Times& t) {
  if (!t.count("BM_EvalColor")) return;
  const double eval = t.at("BM_EvalColor") / bench::kCloudPoints * 1e9;
  auto perSample = [&](const std::string& name, render::Shading shading) {
    const std::string key = "BM_RenderSample/" + name + "/" + ShadingName(shading);
    return t.count(key) ? t.at(key) / (kSide * kSide) * 1e9 : 0.0;
  };
  std::printf("One render sample, one thread, %d x %d, one sample a pixel (EvalColor: %.2f ns):\n", kSide, kSide,
              eval);
  std::puts("  object      flat ns   x EvalColor   lit ns   x EvalColor   the ray alone, ns");
  for (const std::string& name : render::SampleObjectNames()) {
    const double flat = perSample(name, render::Shading::kFlat), lit = perSample(name, render::Shading::kLit);
    if (flat == 0 && lit == 0) continue;
    std::printf("  %-9s %9.2f %13.2f %8.2f %13.2f", name.c_str(), flat, flat / eval, lit, lit / eval);
    const std::string cast = "BM_CastSample/" + name;
    if (t.count(cast)) std::printf(" %19.2f", t.at(cast) / (kSide * kSide) * 1e9);
    std::puts("");
  }
  const double sphere = perSample("sphere", render::Shading::kFlat);
  if (sphere > 0) {
    const double ratio = sphere / eval;
    std::printf("  target: a flat sphere's sample within 2 x EvalColor: %.2f x, %s\n\n", ratio,
                ratio <= 2 ? "met" : "NOT met");
  }
}

// Efficiency by thread count: the speed-up over one thread, divided by the
// threads; for each object of the table, and for the pool's arithmetic.
void PrintThreadTable(const bench::RatioReporter::Times& t) {
  const std::vector<std::string> names = ThreadTableObjects();
  std::map<std::string, std::map<int, double>> byObject;
  for (const std::string& name : names) byObject[name] = ByThreads(t, "BM_RenderThreads/" + name);
  const std::map<int, double> ceiling = ByThreads(t, "BM_PoolArithmetic");
  std::map<int, bool> rows;
  for (const auto& [name, times] : byObject) {
    for (const auto& [threads, seconds] : times) rows[threads] = true;
  }
  if (rows.empty()) return;
  std::printf("Parallel efficiency, flat, %d x %d, one sample a pixel (target: >= 0.8 up to %d cores):\n", kSide,
              kSide, render::WorkerPool::HardwareThreads());
  std::printf("  threads");
  for (const std::string& name : names) std::printf(" %10s", name.c_str());
  std::puts("   machine's arithmetic");
  for (const auto& [threads, unused] : rows) {
    std::printf("  %7d", threads);
    bool below = false;
    for (const std::string& name : names) {
      const std::map<int, double>& times = byObject[name];
      if (!times.count(1) || !times.count(threads)) {
        std::printf(" %10s", "-");
        continue;
      }
      const double efficiency = times.at(1) / times.at(threads) / threads;
      below = below || efficiency < 0.8;
      std::printf(" %10.2f", efficiency);
    }
    if (ceiling.count(1) && ceiling.count(threads)) {
      std::printf(" %22.2f", ceiling.at(1) / ceiling.at(threads) / threads);
    }
    std::puts(below ? "   (below 0.8)" : "");
  }
  const std::map<int, double>& sphere = byObject["sphere"];
  if (sphere.count(1)) {
    std::printf("  the sphere on one thread: %.1f Msamples/s\n", kSide * kSide / sphere.at(1) / 1e6);
  }
}

void PrintSummary(const bench::RatioReporter::Times& t) {
  PrintSampleCosts(t);
  PrintThreadTable(t);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterSampleBenchmarks();
  RegisterThreadBenchmarks();
  return bench::RunWithSummary(argc, argv, PrintSummary);
}
