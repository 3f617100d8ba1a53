// A shading context at one point given in object space, with object space
// taken as world space: what texhost evaluates and renders with.
#ifndef TRIHUE_APP_POINT_SHADE_CONTEXT_H
#define TRIHUE_APP_POINT_SHADE_CONTEXT_H

#include "host/shadecontext.h"

namespace texhost {

class PointShadeContext final : public ShadeContext {
 public:
  PointShadeContext(const Box3& box, TimeValue time) : box_(box), time_(time) {}
  // The shaded point and its change from one sample to the next (none for a
  // single point).
  void SetPoint(const Point3& point, const Point3& derivative = Point3(0, 0, 0)) {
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

}  // namespace texhost

#endif
