/*
 * Intersects rays with three shapes centred on the origin: the unit sphere, the cube from -1 to 1
 * and an upright cylinder of radius 1 and height 2. Each Intersect looks for the nearest surface
 * point past tMin and fills `hit` only on success. The sphere and the cylinder's side share
 * SolveQuadratic; the box narrows an interval axis by axis.
 */
#include "render/analytic_objects.h"

#include <cmath>
#include <utility>

namespace render {
namespace {

const Box3 kUnitBox(Point3(-1, -1, -1), Point3(1, 1, 1));

// The roots of t² + 2bt + c = 0 in ascending order, formed without the
// cancellation of the textbook formula; false when there are none.
bool SolveQuadratic(double b, double c, double& t0, double& t1) {
  // With b = -3 and c = 8 the discriminant is 1 and q = 4, so the roots are 4 and 8 / 4 = 2,
  // swapped to 2 and 4. Giving the square root the sign of b means the two are never subtracted. q
  // is 0 only when b and c both are, and then both roots are 0.
  const double discriminant = b * b - c;
  if (discriminant < 0) return false;
  const double q = -(b + std::copysign(std::sqrt(discriminant), b));
  t0 = q;
  t1 = q != 0 ? c / q : 0;
  if (t0 > t1) std::swap(t0, t1);
  return true;
}

}  // namespace

bool SphereObject::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  const Point3& o = ray.origin;
  const Point3& d = ray.direction;
  // The quadratic has no factor for d·d, so the ray's direction must have unit length.
  const double b = double(o.x) * d.x + double(o.y) * d.y + double(o.z) * d.z;
  const double c = double(o.x) * o.x + double(o.y) * o.y + double(o.z) * o.z - 1.0;
  double t0, t1;
  if (!SolveQuadratic(b, c, t0, t1)) return false;
  // From inside the sphere the near root lies behind the start, and the far one is taken.
  const double t = t0 > tMin ? t0 : t1;
  if (t <= tMin || t >= tMax) return false;
  const double p[3] = {o.x + t * d.x, o.y + t * d.y, o.z + t * d.z};
  const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  hit.t = float(t);
  // Dividing by the length removes rounding error, so the point can serve as the unit normal too.
  hit.point = Point3(float(p[0] / length), float(p[1] / length), float(p[2] / length));
  hit.normal = hit.point;
  return true;
}

Box3 SphereObject::Bounds() const { return kUnitBox; }
float SphereObject::BoundingRadius() const { return 1.0f; }

bool BoxObject::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  double tNear = tMin, tFar = tMax;
  int nearAxis = -1;
  for (int k = 0; k < 3; ++k) {
    const double o = ray.origin[k], d = ray.direction[k];
    // A ray parallel to this pair of faces is either between them all along or misses the box.
    if (d == 0) {
      if (o < -1 || o > 1) return false;
      continue;
    }
    double t0 = (-1 - o) / d, t1 = (1 - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    // The latest entry among the axes is where the ray gets in. From (0, 0, 3) along -Z, z gives 4
    // and 2, swapped to 2 and 4, so tNear = 2 on axis 2. At an edge the earlier axis keeps the
    // tie.
    if (t0 > tNear) {
      tNear = t0;
      nearAxis = k;
    }
    if (t1 < tFar) tFar = t1;
    if (tNear > tFar) return false;
  }
  // A ray that starts inside the box sees it from within: no hit.
  if (nearAxis < 0) return false;
  hit.t = float(tNear);
  for (int k = 0; k < 3; ++k) {
    const double v = ray.origin[k] + tNear * ray.direction[k];
    hit.point[k] = float(std::fmin(1.0, std::fmax(-1.0, v)));
  }
  // The face the ray enters through lies exactly on the box.
  const float side = ray.direction[nearAxis] > 0 ? -1.0f : 1.0f;
  hit.point[nearAxis] = side;
  hit.normal = Point3(0, 0, 0);
  hit.normal[nearAxis] = side;
  return true;
}

Box3 BoxObject::Bounds() const { return kUnitBox; }
float BoxObject::BoundingRadius() const { return std::sqrt(3.0f); }

bool CylinderObject::Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const {
  const Point3& o = ray.origin;
  const Point3& d = ray.direction;
  double best = tMax;
  Point3 point, normal;
  // The curved side, x² + y² = 1 with |z| <= 1.
  const double a = double(d.x) * d.x + double(d.y) * d.y;
  // A ray along the axis can meet only the caps. Dividing by a brings the equation to
  // SolveQuadratic's form.
  if (a > 0) {
    double t0, t1;
    const double b = (double(o.x) * d.x + double(o.y) * d.y) / a;
    const double c = (double(o.x) * o.x + double(o.y) * o.y - 1.0) / a;
    if (SolveQuadratic(b, c, t0, t1)) {
      for (double t : {t0, t1}) {
        const double z = o.z + t * d.z;
        if (t > tMin && t < best && z >= -1 && z <= 1) {
          const double x = o.x + t * d.x, y = o.y + t * d.y;
          const double r = std::sqrt(x * x + y * y);
          best = t;
          point = Point3(float(x / r), float(y / r), float(z));
          normal = Point3(point.x, point.y, 0);
          // The roots ascend, so the first that fits is the nearest on the side; a cap in front of
          // it still wins below through t < best.
          break;
        }
      }
    }
  }
  // The two caps, z = ±1 with x² + y² <= 1.
  if (d.z != 0) {
    for (float cap : {-1.0f, 1.0f}) {
      const double t = (cap - o.z) / d.z;
      const double x = o.x + t * d.x, y = o.y + t * d.y;
      if (t > tMin && t < best && x * x + y * y <= 1) {
        best = t;
        point = Point3(float(x), float(y), cap);
        normal = Point3(0, 0, cap);
      }
    }
  }
  if (best >= tMax) return false;
  hit.t = float(best);
  hit.point = point;
  hit.normal = normal;
  return true;
}

Box3 CylinderObject::Bounds() const { return kUnitBox; }
// The distance to the rim, for example to (1, 0, 1).
float CylinderObject::BoundingRadius() const { return std::sqrt(2.0f); }

}  // namespace render
