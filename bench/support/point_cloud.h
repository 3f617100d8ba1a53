// The points that evaluation is measured over: 2^20 points in and around the
// box (-1,-1,-1)..(1,1,1), the same on every run, each evaluated with the
// renderer's shading context as a render evaluates it.
#ifndef TRIHUE_BENCH_SUPPORT_POINT_CLOUD_H
#define TRIHUE_BENCH_SUPPORT_POINT_CLOUD_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "plugin_host/point_shade_context.h"

namespace bench {

constexpr size_t kCloudPoints = 1 << 20;
const Box3& CloudBox();
const std::vector<Point3>& PointCloud();

// Calls `evaluate(sc, point)` for every point of the cloud with the context
// set to it, and counts the points as the benchmark's items.
template <class Evaluate>
void OverPointCloud(benchmark::State& state, Evaluate evaluate) {
  texhost::PointShadeContext sc(CloudBox(), 0);
  const std::vector<Point3>& points = PointCloud();
  for (auto _ : state) {
    for (const Point3& p : points) {
      sc.SetPoint(p, Point3(0.01f, 0.01f, 0));
      auto result = evaluate(sc, p);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCloudPoints));
}

}  // namespace bench

#endif
