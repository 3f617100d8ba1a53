// A shading context at a single point, for tests.
#ifndef TRIHUE_TESTS_SUPPORT_POINT_CONTEXT_H
#define TRIHUE_TESTS_SUPPORT_POINT_CONTEXT_H

#include "host/shadecontext.h"

// The overrides return plain fields that a test assigns before shading. The fields are
// independent: setting pointObject moves neither pointWorld nor the box, so a test must keep them
// consistent where that matters.
class TestShadeContext : public ShadeContext {
 public:
  Point3 pointObject, derivObject, pointWorld, derivWorld;
  Box3 box{Point3(-10, -10, -10), Point3(10, 10, 10)};
  TimeValue time = 0;

  TimeValue CurTime() override { return time; }
  Point3 PointObject() override { return pointObject; }
  Point3 DerivObject() override { return derivObject; }
  Point3 PointWorld() override { return pointWorld; }
  Point3 DerivWorld() override { return derivWorld; }
  Box3 ObjectBox() override { return box; }
};

#endif
