// The patterns of the host's standard 3D maps, as plain functions: how much
// of the second colour each puts at a point in texture space.
#ifndef TRIHUE_TEXHOST_MAPS_SOLID_PATTERNS_H
#define TRIHUE_TEXHOST_MAPS_SOLID_PATTERNS_H

#include "host/types.h"

namespace texhost {

// Alternating cubes `size` units wide: 0 in the cube at the origin, 1 in its
// neighbours. `size` > 0.
float CheckerPattern(const Point3& p, float size);

// Smooth value noise: random values in [0, 1) at the corners of a lattice
// `size` units apart, blended between them. `size` > 0.
float NoisePattern(const Point3& p, float size);

}  // namespace texhost

#endif
