// The renderer's mesh at the size of a person's model: the teapot cut into
// 1,000,000 triangles, built from arrays in memory as a model reader hands
// them over. The tree's build time and memory, a picture of the model at
// 1024 × 1024 on every core, and the whole way from the arrays to the
// picture.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/mesh_objects.h"
#include "render/renderer.h"
#include "support/bench_plugin.h"
#include "support/heap_meter.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kSide = 1024;
// 64 × 125² = 1,000,000 triangles.
constexpr int kLargeSteps = 125;

const render::TeapotMesh& Model(int steps) {
  static std::map<int, render::TeapotMesh> models;
  auto found = models.find(steps);
  if (found == models.end()) found = models.emplace(steps, render::TessellateTeapot(steps)).first;
  return found->second;
}

int64_t ModelBytes(const render::TeapotMesh& model) {
  return int64_t(model.vertices.size() * sizeof(render::MeshVertex) +
                 model.triangles.size() * sizeof(render::MeshTriangle));
}

// What the last build of each size measured, for the summary.
struct BuildMemory {
  int64_t triangles = 0, model = 0, peak = 0, kept = 0;
};
std::map<int, BuildMemory> buildMemory;

std::unique_ptr<render::TriangleMesh> Build(const render::TeapotMesh& model) {
  std::vector<render::MeshVertex> vertices = model.vertices;
  std::vector<render::MeshTriangle> triangles = model.triangles;
  return std::make_unique<render::TriangleMesh>(std::move(vertices), std::move(triangles));
}

// The tree built from the model's arrays, which the mesh takes over. Peak:
// the most heap in use during the build beyond what was in use before the
// arrays were copied for it, the arrays included; kept: what the mesh holds
// once built.
void BM_BuildMesh(benchmark::State& state) {
  const render::TeapotMesh& model = Model(int(state.range(0)));
  BuildMemory memory{int64_t(model.triangles.size()), ModelBytes(model), 0, 0};
  for (auto _ : state) {
    state.PauseTiming();
    const int64_t before = heap_meter::BytesInUse();
    heap_meter::ResetPeak();
    std::vector<render::MeshVertex> vertices = model.vertices;
    std::vector<render::MeshTriangle> triangles = model.triangles;
    state.ResumeTiming();
    auto mesh = std::make_unique<render::TriangleMesh>(std::move(vertices), std::move(triangles), int(state.range(1)));
    state.PauseTiming();
    memory.peak = heap_meter::PeakBytes() - before;
    memory.kept = heap_meter::BytesInUse() - before;
    benchmark::DoNotOptimize(mesh.get());
    mesh.reset();
    state.ResumeTiming();
  }
  buildMemory[int(state.range(0))] = memory;  // the same for any number of threads
  state.counters["triangles"] = double(memory.triangles);
  state.counters["peak_B_per_triangle"] = double(memory.peak) / double(memory.triangles);
  state.counters["kept_B_per_triangle"] = double(memory.kept) / double(memory.triangles);
  state.SetItemsProcessed(int64_t(state.iterations()) * memory.triangles);
}
void BuildSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"steps", "threads"});
  for (int steps : {40, kLargeSteps}) {
    b->Args({steps, 1});
    b->Args({steps, render::WorkerPool::HardwareThreads()});
  }
}
BENCHMARK(BM_BuildMesh)->Apply(BuildSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

render::RenderSettings FlatPicture() {
  render::RenderSettings settings;
  settings.width = settings.height = kSide;
  settings.shading = render::Shading::kFlat;
  return settings;
}

// A picture of the built model on every core.
void BM_RenderMesh(benchmark::State& state) {
  const auto mesh = Build(Model(kLargeSteps));
  const render::PerspectiveCamera camera(mesh->BoundingRadius(), kSide, kSide);
  bench::HeldTexture tex;
  render::WorkerPool pool(render::WorkerPool::HardwareThreads());
  render::Renderer renderer(pool, FlatPicture());
  render::FloatImage image;
  for (auto _ : state) {
    render::Renderer::UpdateForFrame(*tex, 0);
    renderer.Shade(*tex, *mesh, camera, 0, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_RenderMesh)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the model's arrays to its picture: the copy a reader would hand
// over, the tree, the camera that fits the model and the picture, on every
// core.
void BM_ModelToPicture(benchmark::State& state) {
  const render::TeapotMesh& model = Model(kLargeSteps);
  bench::HeldTexture tex;
  render::WorkerPool pool(render::WorkerPool::HardwareThreads());
  render::Renderer renderer(pool, FlatPicture());
  for (auto _ : state) {
    const auto mesh = Build(model);
    const render::PerspectiveCamera camera(mesh->BoundingRadius(), kSide, kSide);
    render::FloatImage image = renderer.Render(*tex, *mesh, camera, 0);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_ModelToPicture)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintSummary(const bench::RatioReporter::Times& t) {
  std::puts("The teapot as a mesh of many triangles, built from arrays in memory:");
  std::printf("  triangles   build ms, 1 thread   %2d threads   model B/tri   peak B/tri (target <= 150)   kept B/tri\n",
              render::WorkerPool::HardwareThreads());
  for (const auto& [steps, memory] : buildMemory) {
    const std::string key = "BM_BuildMesh/steps:" + std::to_string(steps) + "/threads:";
    const std::string alone = key + "1", all = key + std::to_string(render::WorkerPool::HardwareThreads());
    if (!t.count(alone) || !t.count(all) || memory.triangles == 0) continue;
    const double perTriangle = double(memory.triangles);
    std::printf("  %9lld %20.1f %12.1f %13.1f %28.1f %12.1f\n", static_cast<long long>(memory.triangles),
                t.at(alone) * 1e3, t.at(all) * 1e3, double(memory.model) / perTriangle,
                double(memory.peak) / perTriangle, double(memory.kept) / perTriangle);
  }
  if (t.count("BM_RenderMesh")) {
    std::printf("  a picture of the 1,000,000 triangles, %d x %d, flat, %d threads: %.1f ms\n", kSide, kSide,
                render::WorkerPool::HardwareThreads(), t.at("BM_RenderMesh") * 1e3);
  }
  if (t.count("BM_ModelToPicture")) {
    const double seconds = t.at("BM_ModelToPicture");
    std::printf("  from the arrays to the picture: %.3f s (target: about a second or less), %s\n", seconds,
                seconds <= 1.0 ? "met" : "NOT met");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("  the benchmark's peak resident size: %.0f MiB\n", double(usage.ru_maxrss) / 1024);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithSummary(argc, argv, PrintSummary); }
