// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often each number was drawn in a time period, and the value axis of a chart of
// such counts. The counting and scaling pieces are shared with the Conjunction Analyzer.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "history/counted_numbers.h"
#include "history/draw_store.h"
#include "screens/common/chart_geometry.h"

namespace corvania {

using WorkTableRows = decltype(DrawHistory::WorkTable);

// Counters indexed by the numbers 1..49; index 0 is unused.
using NumberCounts = std::array<std::int16_t, 50>;

// The WorkTable rows of `timePeriod` (1..6): PeriodFirstRow[timePeriod]..208, empty
// for period 6.
std::span<const DrawRecord> PeriodRows(const WorkTableRows& workTable, int timePeriod);

// The value axis of a count chart.
struct CountScale {
  std::int16_t hi = 1;         // the largest count, but at least 1
  std::int16_t lo = 0;         // the smallest count
  std::int16_t scale = 1;      // pixels per count unit
  std::int16_t labelStep = 1;  // every value that is a multiple of it is labelled
  friend bool operator==(const CountScale&, const CountScale&) = default;
};

// The axis of `counts` for numbers 1..49 other than `leftOut` (0 leaves none out) on a
// chart whose tallest bar may be `chartHeight` pixels: scale = trunc(chartHeight /
// (hi - lo)), at least 1, and labelStep = trunc(16 / scale) + 1.
// When every count is the same (hi = lo), there is nothing to spread out; the axis is
// then laid out as for a spread of 1, so that every bar is a stub at the base value and
// the single value above it is labelled at the top of the chart.
CountScale ScaleCounts(const NumberCounts& counts, int chartHeight, int leftOut = 0);

// The graduation of `axis` below `limit` pixels above the base: the value lo + k at
// k * scale pixels for k = 1, 2, ..., labelled where it is a multiple of the label step.
std::vector<AxisTick> AxisTicks(const CountScale& axis, int limit);

struct FrequencyStats {
  NumberCounts counts{};  // how many times each number occurs in the period's rows
  CountScale axis;
};

inline constexpr int kFrequencyChartHeight = 331;

FrequencyStats ComputeFrequencyStats(const WorkTableRows& workTable, int timePeriod, int bonusMode);

}  // namespace corvania
