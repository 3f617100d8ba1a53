#include "render/analytic_objects.h"

#include <cmath>

namespace render {
namespace {

const Box3 kUnitBox(Point3(-1, -1, -1), Point3(1, 1, 1));

// Where rays meet the sphere of radius 1 about the origin, or with `flat`
// the circle of radius 1 about the origin in x and y: the middle of each
// chord and half its length, in the ray's t. The ray's nearest approach to
// the centre is found first and the half chord from it, rather than from the
// discriminant b² − ac, whose terms nearly cancel towards the silhouette in
// single precision. `meets` holds where a ray does not pass outside.
struct Chord {
  Chord(const Ray4& rays, bool flat) {
    const Point4& o = rays.origin;
    Point4 d = rays.direction;
    if (flat) d.z = 0.0f;
    const Float4 dd = Dot(d, d);
    const Float4 inverse = Float4(1.0f) / dd;
    middle = -Dot(o, d) * inverse;
    Point4 nearest = o + d * middle;
    if (flat) nearest.z = 0.0f;
    const Float4 squared = (Float4(1.0f) - Dot(nearest, nearest)) * inverse;
    meets = (dd > 0.0f) & (squared >= 0.0f);
    halfLength = Sqrt(Select(meets, squared, 0.0f));
  }

  Mask4 meets = Mask4::None();
  Float4 middle, halfLength;
};

}  // namespace

void SphereObject::IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const {
  const Chord chord(rays, false);
  const Float4 entry = chord.middle - chord.halfLength;
  const Float4 t = Select(entry > tMin, entry, chord.middle + chord.halfLength);
  hits.found = chord.meets & (t > tMin) & (t < tMax);
  // Within a few units in the last place of the surface: no need to project
  // the point onto it.
  hits.t = t;
  hits.point = rays.At(t);
  hits.normal = hits.point;
}

Box3 SphereObject::Bounds() const { return kUnitBox; }
float SphereObject::BoundingRadius() const { return 1.0f; }

// The slabs -1 <= x, y, z <= 1 in turn. A ray parallel to a slab is inside
// it everywhere or nowhere; a ray that starts inside the box sees it from
// within: no hit.
void BoxObject::IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const {
  Float4 tNear = tMin, tFar = tMax;
  Mask4 inside = Mask4::All();
  Mask4 entered = Mask4::None();
  Point4 entryNormal;
  for (int k = 0; k < 3; ++k) {
    const Float4 o = k == 0 ? rays.origin.x : k == 1 ? rays.origin.y : rays.origin.z;
    const Float4 d = k == 0 ? rays.direction.x : k == 1 ? rays.direction.y : rays.direction.z;
    const Mask4 parallel = d == 0.0f;
    inside = inside.Except(parallel & ((o < -1.0f) | (o > 1.0f)));
    const Float4 inverse = Float4(1.0f) / d;
    const Float4 t0 = (Float4(-1.0f) - o) * inverse, t1 = (Float4(1.0f) - o) * inverse;
    const Mask4 swapped = t0 > t1;
    const Float4 tIn = Select(swapped, t1, t0), tOut = Select(swapped, t0, t1);
    const Mask4 later = (tIn > tNear).Except(parallel);
    tNear = Select(later, tIn, tNear);
    tFar = Select((tOut < tFar).Except(parallel), tOut, tFar);
    entered = entered | later;
    // The face the ray enters through lies exactly on the box.
    const Float4 side = Select(d > 0.0f, -1.0f, 1.0f);
    entryNormal = Select(later, Point4(k == 0 ? side : 0.0f, k == 1 ? side : 0.0f, k == 2 ? side : 0.0f), entryNormal);
  }
  hits.found = (inside & entered).Except(tNear > tFar);
  hits.t = tNear;
  const Point4 p = rays.At(tNear);
  const Point4 clamped(AtMost(1.0f, AtLeast(-1.0f, p.x)), AtMost(1.0f, AtLeast(-1.0f, p.y)),
                       AtMost(1.0f, AtLeast(-1.0f, p.z)));
  hits.point = Point4(Select(entryNormal.x != 0.0f, entryNormal.x, clamped.x),
                      Select(entryNormal.y != 0.0f, entryNormal.y, clamped.y),
                      Select(entryNormal.z != 0.0f, entryNormal.z, clamped.z));
  hits.normal = entryNormal;
}

Box3 BoxObject::Bounds() const { return kUnitBox; }
float BoxObject::BoundingRadius() const { return std::sqrt(3.0f); }

void CylinderObject::IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const {
  const Point4& o = rays.origin;
  const Point4& d = rays.direction;
  Float4 best = tMax;
  Point4 point, normal;
  // The curved side, x² + y² = 1 with |z| <= 1: where the ray enters it, or
  // else where it leaves.
  const Chord chord(rays, true);
  Mask4 taken = Mask4::None();
  for (const Float4 t : {chord.middle - chord.halfLength, chord.middle + chord.halfLength}) {
    const Float4 z = o.z + t * d.z;
    const Mask4 take = (chord.meets & (t > tMin) & (t < best) & (z >= -1.0f) & (z <= 1.0f)).Except(taken);
    best = Select(take, t, best);
    const Point4 side(o.x + t * d.x, o.y + t * d.y, z);
    point = Select(take, side, point);
    normal = Select(take, Point4(side.x, side.y, 0.0f), normal);
    taken = taken | take;
  }
  // The two caps, z = ±1 with x² + y² <= 1.
  const Mask4 across = d.z != 0.0f;
  const Float4 inverse = Float4(1.0f) / d.z;
  for (const float cap : {-1.0f, 1.0f}) {
    const Float4 t = (Float4(cap) - o.z) * inverse;
    const Float4 x = o.x + t * d.x, y = o.y + t * d.y;
    const Mask4 take = across & (t > tMin) & (t < best) & (x * x + y * y <= 1.0f);
    best = Select(take, t, best);
    point = Select(take, Point4(x, y, cap), point);
    normal = Select(take, Point4(0.0f, 0.0f, cap), normal);
  }
  hits.found = best < tMax;
  hits.t = best;
  hits.point = point;
  hits.normal = normal;
}

Box3 CylinderObject::Bounds() const { return kUnitBox; }
float CylinderObject::BoundingRadius() const { return std::sqrt(2.0f); }

}  // namespace render
