// The sample objects with closed-form intersections: a sphere of radius 1, the
// box from (-1,-1,-1) to (1,1,1), and a cylinder of radius 1 about the Z axis
// from z = -1 to z = 1, capped at both ends. Each meets four rays at once.
#ifndef TRIHUE_TEXHOST_RENDER_ANALYTIC_OBJECTS_H
#define TRIHUE_TEXHOST_RENDER_ANALYTIC_OBJECTS_H

#include "render/sample_object.h"

namespace render {

class SphereObject : public FourLaneObject {
 public:
  void IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const override;
  Box3 Bounds() const override;
  float BoundingRadius() const override;
};

class BoxObject : public FourLaneObject {
 public:
  void IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const override;
  Box3 Bounds() const override;
  float BoundingRadius() const override;
};

class CylinderObject : public FourLaneObject {
 public:
  void IntersectFour(const Ray4& rays, float tMin, float tMax, Hit4& hits) const override;
  Box3 Bounds() const override;
  float BoundingRadius() const override;
};

}  // namespace render

#endif
