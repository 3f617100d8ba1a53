// The colour cube's arithmetic: the normalisation of a point against a box and
// the blend of the four colours by the normalised point. Plain functions on
// the host's value types, each in a scalar form that spells out the order of
// the 32-bit float operations and, where the machine has 4-lane vectors, in a
// vector form whose lanes round exactly as the scalar steps do.
#ifndef TRIHUE_TEXTURE_COLORCUBE_H
#define TRIHUE_TEXTURE_COLORCUBE_H

#include "host/types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define TRIHUE_COLORCUBE_SSE 1
#endif

namespace colorcube {

// ((p − c) − h) / e per axis, with e = max − min, c = (max + min) × 0.5 and
// h = e × (−0.5): 0 at the box's minimum, 1 at its maximum. A zero extent is
// divided by all the same (NaN or ±infinity).
inline Point3 NormalizeScalar(const Point3& p, const Box3& box) {
  Point3 n;
  for (int k = 0; k < 3; ++k) {
    const float e = box.pmax[k] - box.pmin[k];
    const float c = (box.pmax[k] + box.pmin[k]) * 0.5f;
    const float h = e * -0.5f;
    n[k] = ((p[k] - c) - h) / e;
  }
  return n;
}

// Per channel: [(c3 − c0)·nz + (c1 − c0)·nx + (c2 − c0)·ny] / (c3 + c2 + c1),
// with 1 as the divisor where that sum is not positive (or NaN), then NaN and
// negative values become 0 and values above 1 become 1. Alpha is 1.
inline AColor BlendScalar(const AColor& c0, const AColor& c1, const AColor& c2, const AColor& c3,
                          float nx, float ny, float nz) {
  AColor out(0, 0, 0, 1.0f);
  for (int k = 0; k < 3; ++k) {
    const float s = (c3[k] + c2[k]) + c1[k];
    const float d = s > 0.0f ? s : 1.0f;
    const float n = ((c3[k] - c0[k]) * nz + (c1[k] - c0[k]) * nx) + (c2[k] - c0[k]) * ny;
    float v = n / d;
    if (v < 0.0f || v != v) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    out[k] = v;
  }
  return out;
}

#if TRIHUE_COLORCUBE_SSE

inline __m128 LoadPoint(const Point3& p, float w) { return _mm_set_ps(w, p.z, p.y, p.x); }

// The three channels, lane by lane, and 0 for alpha, which the blend ignores.
// Lane by lane, because a colour just written field by field (a sub-map's
// result, a colour built from the cache) would stall a 16-byte load.
inline __m128 LoadColor(const AColor& c) { return _mm_set_ps(0.0f, c.b, c.g, c.r); }

// The three axes in one 4-lane operation per step; the fourth lane is padding.
inline Point3 NormalizeVector(const Point3& p, const Box3& box) {
  const __m128 mn = LoadPoint(box.pmin, 0.0f);
  const __m128 mx = LoadPoint(box.pmax, 1.0f);
  const __m128 e = _mm_sub_ps(mx, mn);
  const __m128 c = _mm_mul_ps(_mm_add_ps(mx, mn), _mm_set1_ps(0.5f));
  const __m128 h = _mm_mul_ps(e, _mm_set1_ps(-0.5f));
  const __m128 n = _mm_div_ps(_mm_sub_ps(_mm_sub_ps(LoadPoint(p, 0.0f), c), h), e);
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, n);
  return Point3(lanes[0], lanes[1], lanes[2]);
}

// The three channels in one 4-lane operation per step; the alpha lane is
// replaced by 1.
inline AColor BlendVector(const AColor& c0, const AColor& c1, const AColor& c2, const AColor& c3,
                          float nx, float ny, float nz) {
  const __m128 zero = _mm_setzero_ps();
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 a0 = LoadColor(c0), a1 = LoadColor(c1), a2 = LoadColor(c2), a3 = LoadColor(c3);
  const __m128 s = _mm_add_ps(_mm_add_ps(a3, a2), a1);
  const __m128 positive = _mm_cmpgt_ps(s, zero);  // false for NaN
  const __m128 d = _mm_or_ps(_mm_and_ps(positive, s), _mm_andnot_ps(positive, one));
  const __m128 n = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(a3, a0), _mm_set1_ps(nz)),
                                         _mm_mul_ps(_mm_sub_ps(a1, a0), _mm_set1_ps(nx))),
                              _mm_mul_ps(_mm_sub_ps(a2, a0), _mm_set1_ps(ny)));
  __m128 v = _mm_div_ps(n, d);
  v = _mm_and_ps(v, _mm_cmpge_ps(v, zero));  // negative and NaN lanes to +0, -0 kept as the scalar steps keep it
  v = _mm_min_ps(v, one);
  // Built from the lanes with a constant alpha, the colour leaves in its
  // return registers; stored whole first, it would go back through memory.
  const __m128 high = _mm_movehl_ps(v, v);
  return AColor(_mm_cvtss_f32(v), _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1)), _mm_cvtss_f32(high), 1.0f);
}

inline Point3 Normalize(const Point3& p, const Box3& box) { return NormalizeVector(p, box); }
inline AColor Blend(const AColor& c0, const AColor& c1, const AColor& c2, const AColor& c3,
                    float nx, float ny, float nz) {
  return BlendVector(c0, c1, c2, c3, nx, ny, nz);
}

#else

inline Point3 Normalize(const Point3& p, const Box3& box) { return NormalizeScalar(p, box); }
inline AColor Blend(const AColor& c0, const AColor& c1, const AColor& c2, const AColor& c3,
                    float nx, float ny, float nz) {
  return BlendScalar(c0, c1, c2, c3, nx, ny, nz);
}

#endif

}  // namespace colorcube

#endif
