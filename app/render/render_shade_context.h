// The shading context of one sample: the object's space is also world space.
#ifndef TRIHUE_APP_RENDER_RENDER_SHADE_CONTEXT_H
#define TRIHUE_APP_RENDER_RENDER_SHADE_CONTEXT_H

#include "host/shadecontext.h"

namespace render {

class RenderShadeContext final : public ShadeContext {
 public:
  RenderShadeContext(const Box3& box, TimeValue time) : box_(box), time_(time) {}
  // The shaded point and its change from one sample to the next.
  void SetSample(const Point3& point, const Point3& derivative) {
    point_ = point;
    derivative_ = derivative;
  }

  TimeValue CurTime() override { return time_; }
  Point3 PointObject() override { return point_; }
  Point3 DerivObject() override { return derivative_; }
  Point3 PointWorld() override { return point_; }
  Point3 DerivWorld() override { return derivative_; }
  Box3 ObjectBox() override { return box_; }

 private:
  Box3 box_;
  TimeValue time_;
  Point3 point_;
  Point3 derivative_;
};

}  // namespace render

#endif
