// A shading context at one point given in object space, with object space
// taken as world space: what texhost evaluates and renders with.
#ifndef TRIHUE_TEXHOST_POINT_SHADE_CONTEXT_H
#define TRIHUE_TEXHOST_POINT_SHADE_CONTEXT_H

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
  // Returned field by field, each straight into its return register: a
  // copy of the whole point would take z through the stack on the way,
  // and every evaluation waits on this point.
  Point3 PointObject() override { return Fields(point_); }
  Point3 DerivObject() override { return Fields(derivative_); }
  Point3 PointWorld() override { return Fields(point_); }
  Point3 DerivWorld() override { return Fields(derivative_); }
  Box3 ObjectBox() override { return box_; }

 private:
  static Point3 Fields(const Point3& p) { return Point3(p.x, p.y, p.z); }

  Box3 box_;
  TimeValue time_;
  Point3 point_;
  Point3 derivative_;
};

}  // namespace texhost

#endif
