/*
 * Prints results as usual while collecting seconds per iteration by benchmark name, then passes
 * them to the summary once all runs end. The plugin loads after the arguments are accepted and
 * before any benchmark runs.
 */
#include "support/ratio_reporter.h"

#include <cstdio>

#include "support/bench_plugin.h"

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    // Only function name and arguments form the key, as in BM_LoadTree/7, without suffixes such as
    // real_time.
    const std::string name =
        run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
    // A median replaces single runs and is not overwritten by them; without one, the last
    // repetition stays.
    if (fromMedian_[name] && !median) continue;
    times_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    fromMedian_[name] = median;
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::fputs("\n", stdout);
  summary_(times_);
}

int RunWithSummary(int argc, char** argv, RatioReporter::Summary summary) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  LoadPluginOnce();
  RatioReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
