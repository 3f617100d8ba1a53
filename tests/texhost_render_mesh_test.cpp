// Meshes of many triangles: the tree finds the nearest triangle that a test of
// every triangle finds, whatever number of threads built it; bad meshes are
// refused with a clear error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/printers.h"
#include "support/counting_new.h"
#include "render/mesh_objects.h"
#include "render/triangle_mesh.h"

namespace {

using render::Hit;
using render::MeshTriangle;
using render::MeshVertex;
using render::Ray;
using render::TriangleMesh;

// Rays from all around towards points scattered through the box of the
// teapot (which fills -1..1 on its largest axis), the same on every run.
std::vector<Ray> ScatteredRays(int count) {
  std::vector<Ray> rays;
  uint32_t state = 7;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / 16777216.0f * 2.0f - 1.0f;
  };
  for (int i = 0; i < count; ++i) {
    const Point3 target(next(), next(), next() * 0.7f);
    Point3 from(next(), next(), next());
    from = render::Normalized(from) * 4.0f;
    rays.push_back(Ray{from, target - from});
  }
  return rays;
}

// The nearest hit's t by a test of every triangle, one by one, with the
// arithmetic of the tree's test.
float NearestByEveryTriangle(const render::TeapotMesh& mesh, const Ray& ray) {
  float nearest = INFINITY;
  for (const MeshTriangle& tri : mesh.triangles) {
    const Point3& a = mesh.vertices[tri[0]].position;
    const Point3 e1 = mesh.vertices[tri[1]].position - a, e2 = mesh.vertices[tri[2]].position - a;
    const Point3 p = render::Cross(ray.direction, e2);
    const float determinant = render::Dot(e1, p);
    if (determinant == 0) continue;
    const float inverse = 1.0f / determinant;
    const Point3 s = ray.origin - a;
    const float u = render::Dot(s, p) * inverse;
    const Point3 q = render::Cross(s, e1);
    const float v = render::Dot(ray.direction, q) * inverse;
    const float t = render::Dot(e2, q) * inverse;
    if (u < 0 || u > 1 || v < 0 || u + v > 1 || t <= 0 || t >= nearest) continue;
    nearest = t;
  }
  return nearest;
}

bool SameBits(const Hit& a, const Hit& b) {
  return std::memcmp(&a.t, &b.t, sizeof a.t) == 0 && std::memcmp(&a.point, &b.point, sizeof a.point) == 0 &&
         std::memcmp(&a.normal, &b.normal, sizeof a.normal) == 0;
}

TEST(MeshTree, EveryRayFindsTheNearestTriangleOfAll) {
  const render::TeapotMesh model = render::TessellateTeapot(25);  // 40,000 triangles
  const TriangleMesh mesh(model.vertices, model.triangles);
  int hits = 0;
  for (const Ray& ray : ScatteredRays(300)) {
    const float expected = NearestByEveryTriangle(model, ray);
    Hit hit{};
    const bool found = mesh.Intersect(ray, 0.0f, INFINITY, hit);
    ASSERT_EQ(found, std::isfinite(expected)) << "ray from " << ray.origin << " along " << ray.direction;
    if (!found) continue;
    ++hits;
    EXPECT_EQ(hit.t, expected) << "ray from " << ray.origin << " along " << ray.direction;
  }
  EXPECT_GT(hits, 100);  // the rays are aimed inside the box: most meet the pot
}

// The tree is split into tasks, and large runs binned in parts, whatever the
// number of threads: each ray meets the mesh to the bit as on one thread.
TEST(MeshTree, TheTreeIsTheSameForAnyNumberOfThreads) {
  const render::TeapotMesh model = render::TessellateTeapot(60);  // 230,400 triangles
  const TriangleMesh alone(model.vertices, model.triangles, 1);
  for (int threads : {2, 7, 16}) {
    SCOPED_TRACE(threads);
    const TriangleMesh many(model.vertices, model.triangles, threads);
    EXPECT_EQ(many.MemoryBytes(), alone.MemoryBytes());
    const Box3 boxAlone = alone.Bounds(), boxMany = many.Bounds();
    EXPECT_EQ(std::memcmp(&boxMany, &boxAlone, sizeof(Box3)), 0);
    int differing = 0;
    for (const Ray& ray : ScatteredRays(4000)) {
      Hit a{}, b{};
      const bool foundAlone = alone.Intersect(ray, 0.0f, INFINITY, a);
      const bool foundMany = many.Intersect(ray, 0.0f, INFINITY, b);
      if (foundAlone != foundMany || (foundAlone && !SameBits(a, b))) ++differing;
    }
    EXPECT_EQ(differing, 0);
  }
}

std::vector<MeshVertex> Corners(std::initializer_list<Point3> points) {
  std::vector<MeshVertex> vertices;
  for (const Point3& p : points) vertices.push_back(MeshVertex{p, Point3()});
  return vertices;
}

TEST(MeshTree, ACornerBeyondTheVerticesIsRefused) {
  try {
    TriangleMesh(Corners({Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}), {{0, 1, 2}, {0, 2, 3}});
    FAIL() << "no error";
  } catch (const render::MeshError& e) {
    EXPECT_STREQ(e.what(), "triangle 1 has corner 3, beyond the 3 vertices");
  }
}

// Triangles that no ray can meet are left out, and so out of the box.
TEST(MeshTree, TrianglesOfNoAreaOrNotFiniteAreLeftOut) {
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    const char* name;
    Point3 corner;
  } cases[] = {{"no area", Point3(2, 4, 6)}, {"NaN", Point3(nan, 5, 5)}, {"infinity", Point3(5, inf, 5)},
               {"minus infinity", Point3(5, 5, -inf)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second triangle's edges from (0, 0, 0) along (1, 2, 3) and to the corner.
    const TriangleMesh mesh(Corners({Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), Point3(1, 2, 3), c.corner}),
                            {{0, 1, 2}, {0, 3, 4}});
    EXPECT_EQ(mesh.Bounds().pmin, Point3(0, 0, 0));
    EXPECT_EQ(mesh.Bounds().pmax, Point3(1, 1, 0));
    Hit hit{};
    EXPECT_TRUE(mesh.Intersect(Ray{Point3(0.25f, 0.25f, 1), Point3(0, 0, -1)}, 0.0f, INFINITY, hit));
    EXPECT_FALSE(mesh.Intersect(Ray{Point3(1.5f, 0.01f, 1), Point3(0, 0, -1)}, 0.0f, INFINITY, hit));
  }
}

// Centres that lie closer together than bins of floats can tell apart (an
// infinite number of bins per unit) are still split into runs that the rays
// find: before, such a run's triangles were put in bins far outside the array.
TEST(MeshTree, CentresCloserThanABinsWidthStillMakeATree) {
  const float tiny = 1e-44f;  // a subnormal: 16 bins over three times it are infinitely many per unit
  std::vector<MeshVertex> vertices;
  std::vector<MeshTriangle> triangles;
  for (int i = 0; i < 64; ++i) {
    const float x = i % 2 ? tiny : 0.0f;
    const uint32_t first = uint32_t(vertices.size());
    for (const Point3& p : {Point3(x, 0, 0), Point3(x, 1, 0), Point3(x, 0, 1)}) vertices.push_back(MeshVertex{p, Point3()});
    triangles.push_back({first, first + 1, first + 2});
  }
  const TriangleMesh mesh(vertices, triangles);
  Hit hit{};
  ASSERT_TRUE(mesh.Intersect(Ray{Point3(-1, 0.25f, 0.25f), Point3(1, 0, 0)}, 0.0f, INFINITY, hit));
  EXPECT_EQ(hit.t, 1.0f);
  ASSERT_TRUE(mesh.Intersect(Ray{Point3(1, 0.25f, 0.25f), Point3(-1, 0, 0)}, 0.0f, INFINITY, hit));
  EXPECT_EQ(hit.t, 1.0f);  // 1 - tiny, which is 1 as a float
}

TEST(MeshTree, AMeshWithoutTrianglesIsMissedByEveryRay) {
  const TriangleMesh mesh(Corners({Point3(0, 0, 0), Point3(1, 0, 0)}), {{0, 1, 1}});
  Hit hit{};
  EXPECT_FALSE(mesh.Intersect(Ray{Point3(0.5f, 0, 1), Point3(0, 0, -1)}, 0.0f, INFINITY, hit));
  EXPECT_EQ(mesh.BoundingRadius(), 0.0f);
}

// Memory that the system refuses during the build is the mesh's clear
// error, not the bare std::bad_alloc of an allocation deep inside it.
TEST(MeshTree, MemoryRefusedDuringTheBuildIsAMeshError) {
  const render::TeapotMesh model = render::TessellateTeapot(40);  // 102,172 triangles of some area: 4 MB of build records
  std::vector<MeshVertex> vertices = model.vertices;
  std::vector<MeshTriangle> triangles = model.triangles;
  const counting_new::LargeAllocationsFail refused(1 << 20);
  try {
    TriangleMesh(std::move(vertices), std::move(triangles));
    FAIL() << "no error";
  } catch (const render::MeshError& e) {
    EXPECT_STREQ(e.what(), "cannot render 102172 triangles: the system has no memory left for their tree (about 7 MB)");
  }
}

}  // namespace
