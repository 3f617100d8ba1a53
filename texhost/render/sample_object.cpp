/*
 * Each of the two ray tests is given in terms of the other, and the built-in objects are made by
 * name. IntersectFour loops over the lanes for objects that test single rays; FourLaneObject does
 * the reverse. A class derived from it must override IntersectFour, or the two would call each
 * other without end.
 */
#include "render/sample_object.h"

#include "render/analytic_objects.h"
#include "render/mesh_objects.h"

namespace render {

void SampleObject::IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const {
  float found[4], t[4];
  Point3 point[4], normal[4];
  for (int i = 0; i < 4; ++i) {
    // A lane that misses is copied out too, so its fields start initialised.
    Hit hit{};
    found[i] = Intersect(Ray{rays.origin.Lane(i), rays.direction.Lane(i)}, tMin, tMax, hit) ? 1.0f : 0.0f;
    t[i] = hit.t;
    point[i] = hit.point;
    normal[i] = hit.normal;
  }
  auto gather = [](const Point3* p) {
    return Point4(Float4(_mm_setr_ps(p[0].x, p[1].x, p[2].x, p[3].x)), Float4(_mm_setr_ps(p[0].y, p[1].y, p[2].y, p[3].y)),
                  Float4(_mm_setr_ps(p[0].z, p[1].z, p[2].z, p[3].z)));
  };
  hits.found = Float4::Gather(found) != Float4(0.0f);
  hits.t = Float4::Gather(t);
  hits.point = gather(point);
  hits.normal = gather(normal);
}

bool FourLaneObject::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  Hit4 hits;
  IntersectFour(Ray4{Point4(ray.origin), Point4(ray.direction)}, tMin, tMax, hits);
  // Every lane holds the same ray, so lane 0 answers for all; a miss leaves `hit` as it was.
  if (!hits.found.Lane(0)) return false;
  alignas(16) float t[4];
  hits.t.Store(t);
  hit = Hit{t[0], hits.point.Lane(0), hits.normal.Lane(0)};
  return true;
}

const std::vector<std::string>& SampleObjectNames() {
  // A name added here needs a branch in MakeSampleObject, which otherwise returns null.
  static const std::vector<std::string> names = {"sphere", "box", "cylinder", "torus", "teapot"};
  return names;
}

std::unique_ptr<SampleObject> MakeSampleObject(const std::string& name) {
  if (name == "sphere") return std::make_unique<SphereObject>();
  if (name == "box") return std::make_unique<BoxObject>();
  if (name == "cylinder") return std::make_unique<CylinderObject>();
  if (name == "torus") return MakeTorus();
  if (name == "teapot") return MakeTeapot();
  return nullptr;
}

}  // namespace render
