// A shading context at one point given in object space, with object space
// taken as world space.
#ifndef TRIHUE_APP_POINT_SHADE_CONTEXT_H
#define TRIHUE_APP_POINT_SHADE_CONTEXT_H

#include "host/shadecontext.h"

namespace texhost {

class PointShadeContext : public ShadeContext {
 public:
  PointShadeContext(const Box3& box, TimeValue time) : box_(box), time_(time) {}
  void SetPoint(const Point3& p) { point_ = p; }

  TimeValue CurTime() override { return time_; }
  Point3 PointObject() override { return point_; }
  Point3 DerivObject() override { return Point3(0, 0, 0); }
  Point3 PointWorld() override { return point_; }
  Point3 DerivWorld() override { return Point3(0, 0, 0); }
  Box3 ObjectBox() override { return box_; }

 private:
  Box3 box_;
  TimeValue time_;
  Point3 point_;
};

}  // namespace texhost

#endif
