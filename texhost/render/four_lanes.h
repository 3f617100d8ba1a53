// Four floats side by side in one SSE register, a lane each, for geometry
// that the renderer works out for four samples at once. Every operation is
// the processor's IEEE single-precision one, lane by lane, so that a lane
// gives to the bit what the same expression gives in scalar code, and the
// same on every build.
#ifndef TRIHUE_TEXHOST_RENDER_FOUR_LANES_H
#define TRIHUE_TEXHOST_RENDER_FOUR_LANES_H

#include <xmmintrin.h>

#include "render/vector_math.h"

namespace render {

// A condition for each lane: all bits set where it holds.
class Mask4 {
 public:
  explicit Mask4(__m128 bits) : bits_(bits) {}
  static Mask4 None() { return Mask4(_mm_setzero_ps()); }
  static Mask4 All() { return Mask4(_mm_cmpeq_ps(_mm_setzero_ps(), _mm_setzero_ps())); }

  Mask4 operator&(Mask4 m) const { return Mask4(_mm_and_ps(bits_, m.bits_)); }
  Mask4 operator|(Mask4 m) const { return Mask4(_mm_or_ps(bits_, m.bits_)); }
  // The lanes where this holds and `m` does not.
  Mask4 Except(Mask4 m) const { return Mask4(_mm_andnot_ps(m.bits_, bits_)); }
  __m128 Value() const { return bits_; }
  bool Lane(int i) const { return (Bits() >> i) & 1; }
  // Bit i set where lane i holds.
  unsigned Bits() const { return unsigned(_mm_movemask_ps(bits_)); }

 private:
  __m128 bits_;
};

class Float4 {
 public:
  Float4() : v_(_mm_setzero_ps()) {}
  Float4(float all) : v_(_mm_set1_ps(all)) {}  // NOLINT: a constant in every lane
  explicit Float4(__m128 v) : v_(v) {}
  static Float4 Load(const float* four) { return Float4(_mm_loadu_ps(four)); }
  // The same from four floats that were just written one by one: gathered in
  // registers, since a load of all four at once would wait until the four
  // stores had retired.
  static Float4 Gather(const float* four) { return Float4(_mm_setr_ps(four[0], four[1], four[2], four[3])); }
  void Store(float* four) const { _mm_storeu_ps(four, v_); }

  Float4 operator+(Float4 b) const { return Float4(_mm_add_ps(v_, b.v_)); }
  Float4 operator-(Float4 b) const { return Float4(_mm_sub_ps(v_, b.v_)); }
  Float4 operator*(Float4 b) const { return Float4(_mm_mul_ps(v_, b.v_)); }
  Float4 operator/(Float4 b) const { return Float4(_mm_div_ps(v_, b.v_)); }
  Float4 operator-() const { return Float4(_mm_xor_ps(v_, _mm_set1_ps(-0.0f))); }

  Mask4 operator<(Float4 b) const { return Mask4(_mm_cmplt_ps(v_, b.v_)); }
  Mask4 operator<=(Float4 b) const { return Mask4(_mm_cmple_ps(v_, b.v_)); }
  Mask4 operator>(Float4 b) const { return Mask4(_mm_cmpgt_ps(v_, b.v_)); }
  Mask4 operator>=(Float4 b) const { return Mask4(_mm_cmpge_ps(v_, b.v_)); }
  Mask4 operator==(Float4 b) const { return Mask4(_mm_cmpeq_ps(v_, b.v_)); }
  Mask4 operator!=(Float4 b) const { return Mask4(_mm_cmpneq_ps(v_, b.v_)); }

  __m128 Value() const { return v_; }

 private:
  __m128 v_;
};

inline Float4 Sqrt(Float4 a) { return Float4(_mm_sqrt_ps(a.Value())); }
inline Float4 Abs(Float4 a) { return Float4(_mm_andnot_ps(_mm_set1_ps(-0.0f), a.Value())); }
// a where `m` holds, b elsewhere.
inline Float4 Select(Mask4 m, Float4 a, Float4 b) {
  return Float4(_mm_or_ps(_mm_and_ps(m.Value(), a.Value()), _mm_andnot_ps(m.Value(), b.Value())));
}
// std::fmin(limit, a) and std::fmax(limit, a) for an `a` that is not NaN; a
// NaN gives the limit, as fmin and fmax give it.
inline Float4 AtMost(Float4 limit, Float4 a) { return Float4(_mm_min_ps(a.Value(), limit.Value())); }
inline Float4 AtLeast(Float4 limit, Float4 a) { return Float4(_mm_max_ps(a.Value(), limit.Value())); }

struct Point4 {
  Float4 x, y, z;

  Point4() = default;
  Point4(Float4 x_, Float4 y_, Float4 z_) : x(x_), y(y_), z(z_) {}
  Point4(const Point3& p) : x(p.x), y(p.y), z(p.z) {}  // NOLINT: the same point in every lane

  Point4 operator+(const Point4& b) const { return {x + b.x, y + b.y, z + b.z}; }
  Point4 operator-(const Point4& b) const { return {x - b.x, y - b.y, z - b.z}; }
  Point4 operator*(Float4 f) const { return {x * f, y * f, z * f}; }
  Point4 operator-() const { return {-x, -y, -z}; }
  Point3 Lane(int i) const {
    alignas(16) float px[4], py[4], pz[4];
    x.Store(px);
    y.Store(py);
    z.Store(pz);
    return Point3(px[i], py[i], pz[i]);
  }
};

inline Float4 Dot(const Point4& a, const Point4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point4 Cross(const Point4& a, const Point4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Point4 Select(Mask4 m, const Point4& a, const Point4& b) {
  return {Select(m, a.x, b.x), Select(m, a.y, b.y), Select(m, a.z, b.z)};
}

// Four rays, and where each meets an object: a lane each. Lanes where
// `found` does not hold have no meaning.
struct Ray4 {
  Point4 origin, direction;

  Point4 At(Float4 t) const { return origin + direction * t; }
};

struct Hit4 {
  Mask4 found = Mask4::None();
  Float4 t;
  Point4 point, normal;
};

}  // namespace render

#endif
