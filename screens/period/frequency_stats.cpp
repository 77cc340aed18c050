// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/period/frequency_stats.h"

#include <algorithm>
#include <cmath>

namespace corvania {

std::span<const DrawRecord> PeriodRows(const WorkTableRows& workTable, int timePeriod) {
  const std::size_t first = PeriodFirstRow[static_cast<std::size_t>(timePeriod)];
  // Without this check a first row beyond kRingSize + 1 would make the unsigned length below wrap
  // round. A first row of 105 gives 104 rows, 105 to 208.
  if (first > kRingSize) return {};
  return std::span<const DrawRecord>(workTable).subspan(first, kRingSize + 1 - first);
}

CountScale ScaleCounts(const NumberCounts& counts, int chartHeight, int leftOut) {
  CountScale axis;
  std::int16_t lo = 32000;
  for (int n = 1; n <= 49; ++n) {
    if (n == leftOut) continue;
    axis.hi = std::max(axis.hi, counts[n]);
    lo = std::min(lo, counts[n]);
  }
  axis.lo = lo;
  // At least 1, so equal counts do not divide by zero.
  const int spread = std::max(axis.hi - axis.lo, 1);
  const auto scale =
      static_cast<std::int16_t>(std::trunc(static_cast<double>(chartHeight) / spread));
  // A spread larger than the chart height truncates to 0, which would break the division below and
  // keep the loop in AxisTicks from ending.
  axis.scale = scale == 0 ? std::int16_t{1} : scale;
  // Keeps labels more than 16 pixels apart: scale 5 gives step 4, so 20 pixels.
  axis.labelStep = static_cast<std::int16_t>(16 / axis.scale + 1);
  return axis;
}

std::vector<AxisTick> AxisTicks(const CountScale& axis, int limit) {
  std::vector<AxisTick> ticks;
  for (int k = 1; k * axis.scale < limit; ++k) {
    const int value = axis.lo + k;
    // The label depends on the value, not on k: with lo = 21 and step 4 the first label is 24, at
    // k = 3.
    ticks.push_back(
        {.value = value, .height = k * axis.scale, .labelled = value % axis.labelStep == 0});
  }
  return ticks;
}

FrequencyStats ComputeFrequencyStats(const WorkTableRows& workTable, int timePeriod,
                                     int bonusMode) {
  FrequencyStats stats;
  for (const DrawRecord& row : PeriodRows(workTable, timePeriod)) {
    for (const std::uint8_t number : CountedNumbers(row, bonusMode)) {
      // An unrecorded draw holds zeros, which count for no number.
      if (number != 0) ++stats.counts[number];
    }
  }
  stats.axis = ScaleCounts(stats.counts, kFrequencyChartHeight);
  return stats;
}

}  // namespace corvania
