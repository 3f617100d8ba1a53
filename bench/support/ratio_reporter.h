// The console report followed by the ratios between benchmarks that the
// targets are about: machines differ in their times, not in their ratios.
// Each benchmark's time is its median when it is repeated.
#ifndef TRIHUE_BENCH_SUPPORT_RATIO_REPORTER_H
#define TRIHUE_BENCH_SUPPORT_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Seconds per iteration of each benchmark by its name without the
  // options, repetition and aggregate parts, such as "BM_RenderFlatSphere/4".
  using Times = std::map<std::string, double>;
  // Prints its lines from the times once every benchmark has run.
  using Summary = std::function<void(const Times& times)>;

  explicit RatioReporter(Summary summary) : summary_(std::move(summary)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  Summary summary_;
  Times times_;
  std::map<std::string, bool> fromMedian_;
};

// Runs the benchmarks that the command line selects with a RatioReporter.
int RunWithSummary(int argc, char** argv, RatioReporter::Summary summary);

}  // namespace bench

#endif
