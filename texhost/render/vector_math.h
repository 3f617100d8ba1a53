// Small vector helpers on the host's Point3 for the renderer's geometry.
#ifndef TRIHUE_TEXHOST_RENDER_VECTOR_MATH_H
#define TRIHUE_TEXHOST_RENDER_VECTOR_MATH_H

#include <cmath>

#include "host/types.h"

namespace render {

inline float Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Point3 Cross(const Point3& a, const Point3& b) {
  return Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float Length(const Point3& a) { return std::sqrt(Dot(a, a)); }

// a scaled to unit length; a zero vector stays zero.
inline Point3 Normalized(const Point3& a) {
  const float length = Length(a);
  return length > 0.0f ? a * (1.0f / length) : a;
}

inline Point3 Min(const Point3& a, const Point3& b) {
  return Point3(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z));
}

inline Point3 Max(const Point3& a, const Point3& b) {
  return Point3(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z));
}

// A ray from `origin` along `direction`, which need not be of unit length:
// t counts in its lengths.
struct Ray {
  Point3 origin;
  Point3 direction;

  Point3 At(float t) const { return origin + direction * t; }
};

// Where a ray meets an object: the distance along the ray, the point and the
// unit surface normal there, in the object's space.
struct Hit {
  float t;
  Point3 point;
  Point3 normal;
};

}  // namespace render

#endif
