// What counting rows for the progress bar costs a render: the same frame
// shaded with and without a row counter, on 4 threads.
#include <benchmark/benchmark.h>

#include <atomic>

#include "render/analytic_objects.h"
#include "render/renderer.h"
#include "support/bench_plugin.h"

namespace {

constexpr int kSide = 1024;

void BM_RenderRows(benchmark::State& state) {
  render::SphereObject sphere;
  render::PerspectiveCamera camera{sphere.BoundingRadius(), kSide, kSide};
  render::RenderSettings settings;
  settings.width = settings.height = kSide;
  settings.shading = render::Shading::kFlat;
  bench::LoadPluginOnce();
  bench::HeldTexture tex;
  render::WorkerPool pool(4);
  render::Renderer renderer(pool, settings);
  alignas(64) std::atomic<long> rows{0};  // on a line of its own, as in RenderProgress
  if (state.range(0)) renderer.CountRowsIn(&rows);
  render::FloatImage image;
  for (auto _ : state) {
    render::Renderer::UpdateForFrame(*tex, 0);
    renderer.Shade(*tex, sphere, camera, 0, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_RenderRows)->ArgName("counted")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
