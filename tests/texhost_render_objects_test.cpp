// The sample objects: their boxes, and rays that must find their surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "host/printers.h"
#include "render/sample_object.h"

namespace {

using render::Hit;
using render::Length;
using render::Ray;

// Unit directions spread over the whole sphere of directions.
std::vector<Point3> Directions(int count) {
  std::vector<Point3> directions;
  const double golden = 3.14159265358979323846 * (3 - std::sqrt(5.0));
  for (int i = 0; i < count; ++i) {
    const double z = 1 - 2 * (i + 0.5) / count, r = std::sqrt(1 - z * z);
    directions.emplace_back(float(r * std::cos(golden * i)), float(r * std::sin(golden * i)), float(z));
  }
  return directions;
}

bool Inside(const Point3& p, const Box3& box, float slack) {
  for (int k = 0; k < 3; ++k) {
    if (p[k] < box.pmin[k] - slack || p[k] > box.pmax[k] + slack) return false;
  }
  return true;
}

TEST(SampleObjects, BoxesAreCentredWithALargestHalfExtentOfOne) {
  struct Case {
    const char* name;
    Box3 box;  // a zero corner: only centring and the largest half-extent are known
  } cases[] = {
      {"sphere", Box3(Point3(-1, -1, -1), Point3(1, 1, 1))},
      {"box", Box3(Point3(-1, -1, -1), Point3(1, 1, 1))},
      {"cylinder", Box3(Point3(-1, -1, -1), Point3(1, 1, 1))},
      {"torus", Box3(Point3(-1, -1, -0.3f), Point3(1, 1, 0.3f))},
      {"teapot", Box3()},
  };
  ASSERT_EQ(render::SampleObjectNames().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto object = render::MakeSampleObject(c.name);
    ASSERT_NE(object, nullptr);
    const Box3 box = object->Bounds();
    float largest = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(box.pmin[k], -box.pmax[k], 1e-5f) << "axis " << k;
      largest = std::fmax(largest, box.pmax[k]);
      if (c.box.pmax[k] != 0) {
        EXPECT_NEAR(box.pmin[k], c.box.pmin[k], 1e-3f) << "axis " << k;
        EXPECT_NEAR(box.pmax[k], c.box.pmax[k], 1e-3f) << "axis " << k;
      }
    }
    EXPECT_NEAR(largest, 1.0f, 1e-5f);
  }
  EXPECT_EQ(render::MakeSampleObject("cube"), nullptr);
}

// Every ray from outside aimed at a point within a closed object meets its
// surface, at a point in its box and its bounding sphere, with a unit normal.
TEST(SampleObjects, RaysAimedInsideFindTheSurface) {
  struct Case {
    const char* name;
    std::function<Point3(const Point3& direction)> target;
  } cases[] = {
      {"sphere", [](const Point3&) { return Point3(); }},
      {"box", [](const Point3&) { return Point3(); }},
      {"cylinder", [](const Point3&) { return Point3(); }},
      {"teapot", [](const Point3&) { return Point3(); }},
      // The torus's tube centre, on the side the ray comes from.
      {"torus", [](const Point3& d) {
         const float r = std::sqrt(d.x * d.x + d.y * d.y);
         return r > 1e-3f ? Point3(0.7f * d.x / r, 0.7f * d.y / r, 0) : Point3(0.7f, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto object = render::MakeSampleObject(c.name);
    const Box3 box = object->Bounds();
    int failures = 0;
    for (const Point3& d : Directions(2000)) {
      const Point3 target = c.target(d);
      const Ray ray{target + d * 5.0f, -d};
      Hit hit;
      const bool found = object->Intersect(ray, 0.0f, INFINITY, hit);
      const bool good = found && Inside(hit.point, box, 1e-4f) &&
                        Length(hit.point) <= object->BoundingRadius() + 1e-4f && std::fabs(Length(hit.normal) - 1) < 1e-4f &&
                        Length(ray.At(hit.t) - hit.point) < 1e-3f && hit.t < 5.0f;
      if (!good && ++failures <= 3) {
        ADD_FAILURE() << "ray from " << ray.origin << " towards " << target << ": "
                      << (found ? "hit at " : "no hit") << hit.point << " normal " << hit.normal << " t " << hit.t;
      }
    }
    EXPECT_EQ(failures, 0);
  }
}

TEST(SampleObjects, TessellatedTorusLiesOnTheTorus) {
  const auto torus = render::MakeSampleObject("torus");
  for (const Point3& d : Directions(500)) {
    const Point3 target(0.7f * std::cos(float(d.x * 3)), 0.7f * std::sin(float(d.x * 3)), 0);
    Hit hit;
    ASSERT_TRUE(torus->Intersect(Ray{target + d * 5.0f, -d}, 0.0f, INFINITY, hit));
    const float ring = std::sqrt(hit.point.x * hit.point.x + hit.point.y * hit.point.y) - 0.7f;
    EXPECT_NEAR(std::sqrt(ring * ring + hit.point.z * hit.point.z), 0.3f, 1e-3f) << hit.point;
  }
}

// The renderer casts four rays at once: each lane must meet the object as
// that ray alone does, to the bit, whatever its neighbours, so that a picture
// does not depend on which samples share a group. Among the rays: ones along
// the axes (their direction has zero components) and ones through edges.
TEST(SampleObjects, FourRaysAtOnceMeetTheObjectAsEachAloneDoes) {
  std::vector<Ray> rays;
  for (const Point3& d : Directions(203)) rays.push_back(Ray{d * 4.0f + Point3(0.1f, -0.2f, 0.05f), -d});
  for (float x : {-1.0f, -0.7f, -0.3f, 0.0f, 0.5f, 1.0f}) {
    for (float y : {-1.0f, 0.0f, 0.25f, 1.0f}) {
      rays.push_back(Ray{Point3(x, y, 3), Point3(0, 0, -1)});
      rays.push_back(Ray{Point3(x, -3, y), Point3(0, 1, 0)});
      rays.push_back(Ray{Point3(3, x, y), Point3(-1.5f, 0, 0)});
    }
  }
  while (rays.size() % 4 != 0) rays.push_back(rays[rays.size() % 7]);
  for (const std::string& name : render::SampleObjectNames()) {
    SCOPED_TRACE(name);
    const auto object = render::MakeSampleObject(name);
    // Each ray in a different lane, among different neighbours, in turn.
    for (int shift = 0; shift < 4; ++shift) {
      for (size_t first = 0; first < rays.size(); first += 4) {
        float lanes[6][4];
        for (int lane = 0; lane < 4; ++lane) {
          const Ray& ray = rays[(first + size_t(lane + shift) % 4 * 37) % rays.size()];
          for (int k = 0; k < 3; ++k) {
            lanes[k][lane] = ray.origin[k];
            lanes[3 + k][lane] = ray.direction[k];
          }
        }
        const render::Ray4 four{
            render::Point4(render::Float4::Load(lanes[0]), render::Float4::Load(lanes[1]), render::Float4::Load(lanes[2])),
            render::Point4(render::Float4::Load(lanes[3]), render::Float4::Load(lanes[4]), render::Float4::Load(lanes[5]))};
        render::Hit4 hits;
        object->IntersectFour(four, 0.0f, INFINITY, hits);
        float t[4];
        hits.t.Store(t);
        for (int lane = 0; lane < 4; ++lane) {
          const Ray& ray = rays[(first + size_t(lane + shift) % 4 * 37) % rays.size()];
          Hit hit{};
          const bool found = object->Intersect(ray, 0.0f, INFINITY, hit);
          ASSERT_EQ(hits.found.Lane(lane), found) << "ray from " << ray.origin << " along " << ray.direction;
          if (!found) continue;
          EXPECT_EQ(t[lane], hit.t) << "ray from " << ray.origin << " along " << ray.direction;
          EXPECT_EQ(hits.point.Lane(lane), hit.point) << "ray from " << ray.origin << " along " << ray.direction;
          EXPECT_EQ(hits.normal.Lane(lane), hit.normal) << "ray from " << ray.origin << " along " << ray.direction;
        }
      }
    }
  }
}

// The sphere's hit points, found in single precision, lie on it as closely
// as floats allow, up to its silhouette: the texture sees the point it would
// see of the exact hit.
TEST(SampleObjects, SphereHitsLieOnTheSphereUpToTheSilhouette) {
  const auto sphere = render::MakeSampleObject("sphere");
  double worst = 0;
  for (const Point3& d : Directions(4000)) {
    // From the distance of the default camera, passing the centre ever
    // closer to the rim: at `miss` from it.
    for (double miss : {0.0, 0.5, 0.9, 0.99, 0.9999}) {
      const Point3 side = render::Normalized(render::Cross(d, std::fabs(d.z) < 0.9f ? Point3(0, 0, 1) : Point3(1, 0, 0)));
      const float aim = float(miss * 4.5 / std::sqrt(4.5 * 4.5 - miss * miss));
      const Ray ray{d * 4.5f, side * aim - d * 4.5f};
      Hit hit;
      ASSERT_TRUE(sphere->Intersect(ray, 0.0f, INFINITY, hit)) << ray.origin << " passing at " << miss;
      const double r = std::sqrt(double(hit.point.x) * hit.point.x + double(hit.point.y) * hit.point.y +
                                 double(hit.point.z) * hit.point.z);
      worst = std::fmax(worst, std::fabs(r - 1));
    }
  }
  EXPECT_LT(worst, 2e-6);
}

TEST(SampleObjects, RaysThatPassByMiss) {
  for (const std::string& name : render::SampleObjectNames()) {
    SCOPED_TRACE(name);
    const auto object = render::MakeSampleObject(name);
    Hit hit;
    EXPECT_FALSE(object->Intersect(Ray{Point3(0, -5, 1.5f), Point3(0, 1, 0)}, 0.0f, INFINITY, hit)) << "above";
    EXPECT_FALSE(object->Intersect(Ray{Point3(0, 0, 5), Point3(0, 0, 1)}, 0.0f, INFINITY, hit)) << "away";
    EXPECT_FALSE(object->Intersect(Ray{Point3(0, 0, 5), Point3(0, 0, -1)}, 0.0f, 1.0f, hit)) << "beyond tMax";
  }
}

}  // namespace
