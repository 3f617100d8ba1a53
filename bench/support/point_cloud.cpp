/*
 * Builds the box and the points on first use and keeps them, so later calls return the same
 * objects.
 */
#include "support/point_cloud.h"

namespace bench {

const Box3& CloudBox() {
  static const Box3 box(Point3(-1, -1, -1), Point3(1, 1, 1));
  return box;
}

const std::vector<Point3>& PointCloud() {
  static const std::vector<Point3> points = [] {
    std::vector<Point3> p(kCloudPoints);
    uint32_t state = 12345;
    auto next = [&] {
      state = state * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly; 2^23 gives 0.5, hence 0.
      return float(state >> 8) / 16777216.0f * 2.4f - 1.2f;
    };
    for (Point3& point : p) point = Point3(next(), next(), next());
    return p;
  }();
  return points;
}

}  // namespace bench
