// SPDX-License-Identifier: GPL-3.0-or-later
// The Frequency Analyzer's counts and value axis on small fixture histories.

#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

#include "screens/period/frequency_stats.h"
#include "tests/draw_fixtures.h"

namespace corvania {
namespace {

using namespace testing_support;

struct CountCase {
  const char* name;
  WorkTableRows table;
  int period, bonusMode;
  CountScale axis;
  std::vector<std::pair<int, int>> counts;  // (number, count)
};

TEST(FrequencyStatsTest, CountsAndAxisOnFixtureHistories) {
  const CountCase cases[] = {
      {"same draw, 2 years", SameDrawTable(), 1, 7, {208, 0, 1, 17}, {{1, 208}, {7, 208}, {8, 0}}},
      {"same draw, 1 year", SameDrawTable(), 2, 7, {104, 0, 3, 6}, {{6, 104}, {49, 0}}},
      {"same draw, 6 months", SameDrawTable(), 3, 7, {52, 0, 6, 3}, {{3, 52}}},
      {"same draw, 3 months", SameDrawTable(), 4, 7, {26, 0, 12, 2}, {{7, 26}}},
      {"same draw, 6 weeks", SameDrawTable(), 5, 7, {12, 0, 27, 1}, {{1, 12}}},
      {"bonus excluded", SameDrawTable(), 4, 6, {26, 0, 12, 2}, {{6, 26}, {7, 0}}},
      {"period 6 counts nothing", SameDrawTable(), 6, 7, {1, 0, 331, 1}, {{1, 0}, {7, 0}}},
      // Only rows 197..208 count: 10..16 six times (16 once as a main, five times as the
      // bonus), every other number once.
      {"recent rows only",
       RecentTwelveTable(),
       5,
       7,
       {6, 1, 66, 1},
       {{1, 1}, {7, 1}, {10, 6}, {16, 6}, {49, 1}}},
      // Without the bonus, the covers' bonus numbers 7, 14, ..., 49 lose their one count
      // and 16 keeps only its main one.
      {"recent rows, bonus excluded",
       RecentTwelveTable(),
       5,
       6,
       {6, 0, 55, 1},
       {{7, 0}, {14, 5}, {15, 6}, {16, 1}, {21, 0}, {49, 0}, {48, 1}}},
      {"unrecorded draws count for no number", WorkTableRows{}, 1, 7, {1, 0, 331, 1}, {{1, 0}}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FrequencyStats stats = ComputeFrequencyStats(c.table, c.period, c.bonusMode);
    EXPECT_EQ(stats.axis, c.axis) << "hi " << stats.axis.hi << " lo " << stats.axis.lo << " scale "
                                  << stats.axis.scale << " step " << stats.axis.labelStep;
    for (const auto& [number, count] : c.counts) EXPECT_EQ(stats.counts[number], count) << number;
  }
}

TEST(FrequencyStatsTest, ExcludingTheBonusRemovesOneCountPerDraw) {
  DrawHistory history;
  LoadHistory(history, BuiltinArchive());
  const auto total = [&](int period, int bonusMode) {
    const NumberCounts counts = ComputeFrequencyStats(history.WorkTable, period, bonusMode).counts;
    return std::accumulate(counts.begin() + 1, counts.end(), 0);
  };
  for (int period = 1; period <= 5; ++period) {
    EXPECT_EQ(total(period, 7), 7 * PeriodLength[period]) << period;
    EXPECT_EQ(total(period, 7) - total(period, 6), PeriodLength[period]) << period;
  }
}

}  // namespace
}  // namespace corvania
