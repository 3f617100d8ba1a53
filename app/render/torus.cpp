/*
 * Builds a torus around the z axis as a closed grid of vertices, one row for each step around the
 * ring, then joins each cell's corners with two triangles. Both loops rely on the same numbering:
 * vertex (i, j) is i * kTubeSteps + j.
 */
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

}  // namespace

std::unique_ptr<SampleObject> MakeTorus() {
  std::vector<MeshVertex> vertices;
  std::vector<MeshTriangle> triangles;
  for (int i = 0; i < kRingSteps; ++i) {
    const double ring = kTwoPi * i / kRingSteps;
    for (int j = 0; j < kTubeSteps; ++j) {
      const double tube = kTwoPi * j / kTubeSteps;
      const Point3 normal(float(std::cos(tube) * std::cos(ring)), float(std::cos(tube) * std::sin(ring)),
                          float(std::sin(tube)));
      const Point3 centre(float(kRingRadius * std::cos(ring)), float(kRingRadius * std::sin(ring)), 0.0f);
      vertices.push_back(MeshVertex{centre + normal * kTubeRadius, normal});
    }
  }
  for (int i = 0; i < kRingSteps; ++i) {
    for (int j = 0; j < kTubeSteps; ++j) {
      // The modulo closes both seams without duplicate vertices: at i = 159, j = 63, d is vertex
      // 0.
      const uint32_t a = uint32_t(i * kTubeSteps + j);
      const uint32_t b = uint32_t(i * kTubeSteps + (j + 1) % kTubeSteps);
      const uint32_t c = uint32_t(((i + 1) % kRingSteps) * kTubeSteps + j);
      const uint32_t d = uint32_t(((i + 1) % kRingSteps) * kTubeSteps + (j + 1) % kTubeSteps);
      // Both triangles are wound so that their face normals point out of the tube, as the vertex
      // normals do.
      triangles.push_back({a, c, d});
      triangles.push_back({a, d, b});
    }
  }
  return std::make_unique<TriangleMesh>(std::move(vertices), std::move(triangles));
}

}  // namespace render
