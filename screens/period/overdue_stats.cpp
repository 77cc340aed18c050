// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/period/overdue_stats.h"

#include <algorithm>
#include <cmath>

namespace corvania {
namespace {

// Different counts give scores at least 1/312 apart (312 being the least common multiple
// of the segments' divisors), so a smaller spread is rounding noise between scores that
// are equal.
constexpr double kNoSpread = 1e-9;

// Segment p (1..5) of the 208 rows: PeriodFirstRow[p] .. PeriodFirstRow[p + 1] - 1.
std::span<const DrawRecord> SegmentRows(const WorkTableRows& workTable, int p) {
  const std::size_t first = PeriodFirstRow[static_cast<std::size_t>(p)];
  const std::size_t end = PeriodFirstRow[static_cast<std::size_t>(p) + 1];
  return std::span<const DrawRecord>(workTable).subspan(first, end - first);
}

void AddSegmentScores(const WorkTableRows& workTable, int bonusMode, int p, double expected,
                      std::array<double, 50>& scores) {
  NumberCounts counts{};
  for (const DrawRecord& row : SegmentRows(workTable, p)) {
    for (const std::uint8_t number : CountedNumbers(row, bonusMode)) ++counts[number];
  }
  const double divisor = PeriodHalfLength[static_cast<std::size_t>(p)];
  for (int n = 1; n <= 49; ++n) scores[n] -= (counts[n] / divisor - expected) * p;
}

}  // namespace

OverdueStats ComputeOverdueStats(const WorkTableRows& workTable, int bonusMode) {
  OverdueStats stats;
  const double expected = bonusMode / 49.0;
  for (int p = 1; p <= 5; ++p) AddSegmentScores(workTable, bonusMode, p, expected, stats.scores);

  double lowest = 0;
  double highest = -200;
  for (int n = 1; n <= 49; ++n) {
    lowest = std::min(lowest, stats.scores[n]);
    highest = std::max(highest, stats.scores[n]);
  }
  stats.shift = lowest;
  stats.spread = highest - lowest;

  // When all 49 scores are equal, no number lags behind another: the spread is taken as
  // 1, and since every shifted score is 0, every number is drawn as a stub at rating 0.
  // k is an int, not 16 bits: a spread below 331 / 32767 would overflow a 16-bit scale.
  const double spread = stats.spread < kNoSpread ? 1.0 : stats.spread;
  stats.k = std::max(static_cast<int>(std::trunc(kOverdueChartHeight / spread)), 1);
  for (int n = 1; n <= 49; ++n) {
    const double shifted = stats.scores[n] - stats.shift;
    stats.heights[n] = 4 * static_cast<int>(std::trunc(shifted * (stats.k * 0.25)));
  }
  return stats;
}

}  // namespace corvania
