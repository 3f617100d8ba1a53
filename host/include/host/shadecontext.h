// What the renderer knows about the point being shaded.
#ifndef TRIHUE_HOST_SHADECONTEXT_H
#define TRIHUE_HOST_SHADECONTEXT_H

#include "host/types.h"

// What a map may write back to the renderer while it is evaluated.
struct ShadeOutput {
  ULONG gbufId = 0;  // G-buffer ID of the map that coloured the sample
};

// A shading context. Each evaluating thread has contexts of its own; maps only
// read from it and write into `out`.
class HOST_API ShadeContext {
 public:
  ShadeOutput out;

  virtual ~ShadeContext();
  virtual TimeValue CurTime() = 0;
  // The shaded point and its derivative (the change of the point from one
  // sample to the next) in the object's own space and in world space.
  virtual Point3 PointObject() = 0;
  virtual Point3 DerivObject() = 0;
  virtual Point3 PointWorld() = 0;
  virtual Point3 DerivWorld() = 0;
  // The bounding box of the object being shaded, in object space.
  virtual Box3 ObjectBox() = 0;
};

// Requirement flags: what a map needs the shading context to provide.
constexpr ULONG kRequiresObjectPoint = 0x1;
constexpr ULONG kRequiresWorldPoint = 0x2;
constexpr ULONG kRequiresDerivative = 0x4;

#endif
