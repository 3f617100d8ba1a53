#include <cmath>

#include "render/mesh_objects.h"

namespace render {
namespace {

constexpr float kRingRadius = 0.7f;
constexpr float kTubeRadius = 0.3f;
// Facets around the ring and around the tube: fine enough that the
// silhouette looks round at the sizes a preview is rendered.
constexpr int kRingSteps = 160;
constexpr int kTubeSteps = 64;
constexpr double kTwoPi = 6.283185307179586;

struct Turn {
  double cos, sin;
};

// cos and sin of step/steps of a full turn. The library sees only angles of
// the first octant, where glibc's and MinGW-w64's agree bit for bit; beyond it
// they differ (MinGW-w64's cos of a quarter turn is 6.1e-17 with three
// significant digits, and some sines by one unit in the last place), and
// a quarter turn comes out exactly.
Turn TurnOf(int step, int steps) {
  const int eighth = steps / 8;
  const int octant = step / eighth % 8, within = step % eighth;
  const double angle = kTwoPi * (octant % 2 ? eighth - within : within) / steps;
  const double c = std::cos(angle), s = std::sin(angle);
  switch (octant) {
    case 0: return {c, s};
    case 1: return {s, c};
    case 2: return {-s, c};
    case 3: return {-c, s};
    case 4: return {-c, -s};
    case 5: return {-s, -c};
    case 6: return {s, -c};
    default: return {c, -s};
  }
}

}  // namespace

std::unique_ptr<SampleObject> MakeTorus() {
  std::vector<MeshVertex> vertices;
  std::vector<MeshTriangle> triangles;
  static_assert(kRingSteps % 8 == 0 && kTubeSteps % 8 == 0, "whole octants");
  for (int i = 0; i < kRingSteps; ++i) {
    const Turn ring = TurnOf(i, kRingSteps);
    for (int j = 0; j < kTubeSteps; ++j) {
      const Turn tube = TurnOf(j, kTubeSteps);
      const Point3 normal(float(tube.cos * ring.cos), float(tube.cos * ring.sin), float(tube.sin));
      const Point3 centre(float(kRingRadius * ring.cos), float(kRingRadius * ring.sin), 0.0f);
      vertices.push_back(MeshVertex{centre + normal * kTubeRadius, normal});
    }
  }
  for (int i = 0; i < kRingSteps; ++i) {
    for (int j = 0; j < kTubeSteps; ++j) {
      const uint32_t a = uint32_t(i * kTubeSteps + j);
      const uint32_t b = uint32_t(i * kTubeSteps + (j + 1) % kTubeSteps);
      const uint32_t c = uint32_t(((i + 1) % kRingSteps) * kTubeSteps + j);
      const uint32_t d = uint32_t(((i + 1) % kRingSteps) * kTubeSteps + (j + 1) % kTubeSteps);
      triangles.push_back({a, c, d});
      triangles.push_back({a, d, b});
    }
  }
  return std::make_unique<TriangleMesh>(std::move(vertices), std::move(triangles));
}

}  // namespace render
