/*
 * Computes the mixing weight of each pattern from the point and the size alone, with no stored
 * state, so equal arguments give equal results. Both divide by size, which the caller keeps above
 * zero.
 */
#include "maps/solid_patterns.h"

#include <cmath>
#include <cstdint>

namespace texhost {
namespace {

// A value in [0, 1) for each lattice point, from an integer hash.
float LatticeValue(std::int64_t x, std::int64_t y, std::int64_t z) {
  std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
                    std::uint64_t(z) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) / 2^24
  // and never rounds up to 1.
  return float(h >> 40) / float(1 << 24);
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float CheckerPattern(const Point3& p, float size) {
  const double cells = std::floor(double(p.x) / size) + std::floor(double(p.y) / size) +
                       std::floor(double(p.z) / size);
  // An odd sum of cell numbers gives 1. At size 10, x = -3 lies in cell -1; fabs makes that 1,
  // where fmod alone would give -1 and miss the test.
  return std::fmod(std::fabs(cells), 2.0) == 1.0 ? 1.0f : 0.0f;
}

float NoisePattern(const Point3& p, float size) {
  const double x = double(p.x) / size, y = double(p.y) / size, z = double(p.z) / size;
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  // Points beyond the lattice's integer range have no neighbours to blend.
  if (!(std::fabs(fx) < 1e15 && std::fabs(fy) < 1e15 && std::fabs(fz) < 1e15)) return 0.0f;
  const auto ix = std::int64_t(fx), iy = std::int64_t(fy), iz = std::int64_t(fz);
  const float tx = Smooth(float(x - fx)), ty = Smooth(float(y - fy)), tz = Smooth(float(z - fz));
  float plane[2];
  for (int dz = 0; dz < 2; ++dz) {
    const float front = Mix(LatticeValue(ix, iy, iz + dz), LatticeValue(ix + 1, iy, iz + dz), tx);
    const float back = Mix(LatticeValue(ix, iy + 1, iz + dz), LatticeValue(ix + 1, iy + 1, iz + dz), tx);
    plane[dz] = Mix(front, back, ty);
  }
  return Mix(plane[0], plane[1], tz);
}

}  // namespace texhost
