// Our mesh tree against a yardstick: the same large model (the teapot cut
// into 1,000,000 triangles) built by Embree and by render::TriangleMesh, on
// one thread and on every core, and the same primary rays (the default
// camera's, one through each pixel's centre of 1024 × 1024) cast through
// each, one ray a call. Embree is this benchmark's own dependency; the
// program never links it.
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/camera.h"
#include "render/mesh_objects.h"
#include "render/worker_pool.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kSide = 1024;
constexpr int kSteps = 125;  // 64 × 125² = 1,000,000 triangles

const render::TeapotMesh& Model() {
  static const render::TeapotMesh model = render::TessellateTeapot(kSteps);
  return model;
}

// The rays of the picture, a row at a time.
const render::PerspectiveCamera& Camera() {
  static const render::PerspectiveCamera camera = [] {
    const render::TriangleMesh mesh(Model().vertices, Model().triangles);
    return render::PerspectiveCamera(mesh.BoundingRadius(), kSide, kSide);
  }();
  return camera;
}

int Threads(const benchmark::State& state) { return int(state.range(0)); }

void ThreadCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("threads")->Arg(1)->Arg(render::WorkerPool::HardwareThreads());
}

// An Embree device of `threads` threads, a scene holding the model.
class EmbreeScene {
 public:
  explicit EmbreeScene(int threads) {
    const std::string config = "threads=" + std::to_string(threads);
    device_ = rtcNewDevice(config.c_str());
    if (!device_) {
      std::fprintf(stderr, "embree_bench: cannot make an Embree device\n");
      std::exit(1);
    }
    scene_ = rtcNewScene(device_);
    const render::TeapotMesh& model = Model();
    RTCGeometry geometry = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
    // Embree reads each position with a load of four floats: the normal's x
    // follows it in the vertex.
    rtcSetSharedGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, model.vertices.data(),
                               offsetof(render::MeshVertex, position), sizeof(render::MeshVertex),
                               model.vertices.size());
    rtcSetSharedGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, model.triangles.data(), 0,
                               sizeof(render::MeshTriangle), model.triangles.size());
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(scene_, geometry);
    rtcReleaseGeometry(geometry);
  }
  ~EmbreeScene() {
    rtcReleaseScene(scene_);
    rtcReleaseDevice(device_);
  }
  EmbreeScene(const EmbreeScene&) = delete;
  EmbreeScene& operator=(const EmbreeScene&) = delete;

  // Builds the tree.
  void Commit() { rtcCommitScene(scene_); }

  // The ray's nearest hit's t, or infinity.
  float Intersect(const render::Ray& ray) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rayHit{};
    rayHit.ray.org_x = ray.origin.x, rayHit.ray.org_y = ray.origin.y, rayHit.ray.org_z = ray.origin.z;
    rayHit.ray.dir_x = ray.direction.x, rayHit.ray.dir_y = ray.direction.y, rayHit.ray.dir_z = ray.direction.z;
    rayHit.ray.tnear = 0.0f;
    rayHit.ray.tfar = INFINITY;
    rayHit.ray.mask = ~0u;
    rayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene_, &context, &rayHit);
    return rayHit.hit.geomID == RTC_INVALID_GEOMETRY_ID ? INFINITY : rayHit.ray.tfar;
  }

 private:
  RTCDevice device_;
  RTCScene scene_;
};

void BM_EmbreeBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<EmbreeScene>(Threads(state));
    state.ResumeTiming();
    scene->Commit();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EmbreeBuild)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OurBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<render::MeshVertex> vertices = Model().vertices;
    std::vector<render::MeshTriangle> triangles = Model().triangles;
    state.ResumeTiming();
    auto mesh = std::make_unique<render::TriangleMesh>(std::move(vertices), std::move(triangles), Threads(state));
    state.PauseTiming();
    mesh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OurBuild)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every primary ray through `intersect`, rows spread over the pool; the
// hits are counted (a ray's t below infinity).
template <class Intersect>
void CastPrimaryRays(benchmark::State& state, const Intersect& intersect) {
  render::WorkerPool pool(Threads(state));
  std::vector<int> hitsByRow(kSide);
  auto row = [&](size_t y) {
    int hits = 0;
    for (int x = 0; x < kSide; ++x) {
      hits += std::isfinite(intersect(Camera().RayThrough(float(x) + 0.5f, float(y) + 0.5f)));
    }
    hitsByRow[y] = hits;
  };
  for (auto _ : state) pool.ForEach(size_t(kSide), row);
  long hits = 0;
  for (int h : hitsByRow) hits += h;
  state.counters["hits"] = double(hits);
  state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void BM_EmbreeRays(benchmark::State& state) {
  EmbreeScene scene(Threads(state));
  scene.Commit();
  CastPrimaryRays(state, [&](const render::Ray& ray) { return scene.Intersect(ray); });
}
BENCHMARK(BM_EmbreeRays)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OurRays(benchmark::State& state) {
  const render::TriangleMesh mesh(Model().vertices, Model().triangles);
  CastPrimaryRays(state, [&](const render::Ray& ray) {
    render::Hit hit;
    return mesh.Intersect(ray, 0.0f, INFINITY, hit) ? hit.t : INFINITY;
  });
}
BENCHMARK(BM_OurRays)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintSummary(const bench::RatioReporter::Times& t) {
  const int cores = render::WorkerPool::HardwareThreads();
  std::printf("The teapot of %zu triangles, %d x %d primary rays, Embree %d.%d.%d against our tree:\n",
              Model().triangles.size(), kSide, kSide, RTC_VERSION_MAJOR, RTC_VERSION_MINOR, RTC_VERSION_PATCH);
  std::puts("                           ours        Embree    ours / Embree's (goal <= 2)");
  for (int threads : {1, cores}) {
    const std::string suffix = "/threads:" + std::to_string(threads);
    if (t.count("BM_OurBuild" + suffix) && t.count("BM_EmbreeBuild" + suffix)) {
      const double ours = t.at("BM_OurBuild" + suffix), embree = t.at("BM_EmbreeBuild" + suffix);
      std::printf("  build, %2d thread%s    %8.1f ms   %8.1f ms   %6.2f\n", threads, threads == 1 ? " " : "s",
                  ours * 1e3, embree * 1e3, ours / embree);
    }
    if (t.count("BM_OurRays" + suffix) && t.count("BM_EmbreeRays" + suffix)) {
      const double rays = double(kSide) * kSide;
      const double ours = t.at("BM_OurRays" + suffix), embree = t.at("BM_EmbreeRays" + suffix);
      std::printf("  rays, %2d thread%s  %8.1f Mrays/s %6.1f Mrays/s   %6.2f\n", threads, threads == 1 ? " " : "s",
                  rays / ours / 1e6, rays / embree / 1e6, ours / embree);
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return bench::RunWithSummary(argc, argv, PrintSummary); }
