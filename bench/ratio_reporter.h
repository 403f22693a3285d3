#pragma once
// Benchmarks here are compared in pairs within one run, since these machines
// are noisy: a reporter collects mean times and prints "A / B = ratio" lines.
// With --benchmark_repetitions the ratio is of the medians, so one round
// slowed by a neighbour does not make the figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ideora::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      else if (r.aggregate_name == "median") medians_[r.run_name.str()] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [a, b] : pairs_) {
      const double* ta = TimeOf(a);
      const double* tb = TimeOf(b);
      if (ta && tb) std::printf("ratio %s / %s = %.3f\n", a.c_str(), b.c_str(), *ta / *tb);
    }
  }

 private:
  const double* TimeOf(const std::string& name) const {
    for (const auto* times : {&medians_, &times_})
      if (auto it = times->find(name); it != times->end()) return &it->second;
    return nullptr;
  }

  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;    // the last round of each
  std::map<std::string, double> medians_;  // over the rounds, when repeated
};

inline int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace ideora::bench
