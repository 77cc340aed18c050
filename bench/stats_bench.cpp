// SPDX-License-Identifier: GPL-3.0-or-later
// The period analyses' computations on the built-in history (TimePeriod 1, the longest
// period; TestedNumber 1; BonusMode 7): what each paint of their screens recomputes.

#include <benchmark/benchmark.h>

#include "history/draw_store.h"
#include "screens/period/conjunction_stats.h"
#include "screens/period/frequency_stats.h"
#include "screens/period/overdue_stats.h"
#include "screens/period/regression_stats.h"
#include "screens/period/skipping_stats.h"

namespace corvania::bench {
namespace {

// Times five statistics functions directly, with no window or paint involved. They share one
// history, which BuiltinHistory loads on first use. Each benchmark takes its reference to that
// history before the timed loop, so loading stays out of the figures, and DoNotOptimize keeps the
// compiler from dropping results nobody reads.
constexpr int kPeriod = 1;
constexpr int kTested = 1;
constexpr int kBonusMode = 7;

const DrawHistory& BuiltinHistory() {
  // Loaded once, on the first call, and kept until the process ends, so the references the
  // benchmarks hold into it stay valid.
  static const DrawHistory history = [] {
    DrawHistory loaded;
    LoadHistory(loaded, BuiltinArchive());
    return loaded;
  }();
  return history;
}

void Frequency(benchmark::State& state) {
  const auto& workTable = BuiltinHistory().WorkTable;
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeFrequencyStats(workTable, kPeriod, kBonusMode));
}

void Conjunction(benchmark::State& state) {
  const auto& workTable = BuiltinHistory().WorkTable;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeConjunctionStats(workTable, kPeriod, kBonusMode, kTested));
  }
}

void Overdue(benchmark::State& state) {
  const auto& workTable = BuiltinHistory().WorkTable;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeOverdueStats(workTable, kBonusMode));
}

// The hit series and the five periods' regressions with their texts.
void Regression(benchmark::State& state) {
  const DrawHistory& history = BuiltinHistory();
  for (auto _ : state) {
    // Built inside the timed loop, so one iteration costs one hit series plus the regression and
    // texts of every period from 1 to kPeriodCount.
    const regression::HitSeries hits = regression::HitSeriesOf(history, kTested, kBonusMode);
    for (int period = 1; period <= regression::kPeriodCount; ++period) {
      const regression::PeriodRegression fitted = regression::RegressPeriod(hits, period);
      benchmark::DoNotOptimize(regression::TextsOf(fitted, kBonusMode));
    }
  }
}

void Skipping(benchmark::State& state) {
  const auto& archive = BuiltinHistory().DrawArchive;
  // Reads the archive rather than the WorkTable, and takes the tested number first and the period
  // last. Both are 1 here, so swapping them would not show in the result.
  for (auto _ : state) benchmark::DoNotOptimize(CountSkips(archive, kTested, kBonusMode, kPeriod));
}

BENCHMARK(Frequency)->Name("Stats/Frequency");
BENCHMARK(Conjunction)->Name("Stats/Conjunction");
BENCHMARK(Overdue)->Name("Stats/Overdue");
BENCHMARK(Regression)->Name("Stats/Regression");
BENCHMARK(Skipping)->Name("Stats/SkippingHabit");

}  // namespace
}  // namespace corvania::bench
