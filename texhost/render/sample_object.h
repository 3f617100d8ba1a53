// The objects that the preview renders the texture on: the built-in ones, each
// centred at the origin of its own object space and about two units across,
// and models read from files, in the file's own units.
#ifndef TRIHUE_TEXHOST_RENDER_SAMPLE_OBJECT_H
#define TRIHUE_TEXHOST_RENDER_SAMPLE_OBJECT_H

#include <memory>
#include <string>
#include <vector>

#include "render/four_lanes.h"
#include "render/vector_math.h"

namespace render {

class SampleObject {
 public:
  virtual ~SampleObject() = default;
  // The nearest hit with t in (tMin, tMax); false when the ray misses. Safe
  // to call from many threads at once.
  virtual bool Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const = 0;
  // The same for four rays at once, a lane each: what the renderer casts.
  // Unless an object tests four lanes at once, each lane is Intersect.
  virtual void IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const;
  // The object's own bounding box in object space: what ObjectBox reports.
  virtual Box3 Bounds() const = 0;
  // The point that the cameras look at: the origin, where every built-in
  // object is centred, unless an object says otherwise.
  virtual Point3 Centre() const { return Point3(0, 0, 0); }
  // The radius of a sphere about Centre() that holds the whole object.
  virtual float BoundingRadius() const = 0;
};

// An object whose test works on four lanes at once: a single ray is cast in
// every lane, so that it meets the object where it would among others.
class FourLaneObject : public SampleObject {
 public:
  bool Intersect(const Ray& ray, float tMin, float tMax, Hit& hit) const final;
};

// The names that --object takes, in the order a contact sheet shows them.
const std::vector<std::string>& SampleObjectNames();
// The object called `name`, or null when there is none of that name.
std::unique_ptr<SampleObject> MakeSampleObject(const std::string& name);

}  // namespace render

#endif
