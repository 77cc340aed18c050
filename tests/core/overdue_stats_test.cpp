// SPDX-License-Identifier: GPL-3.0-or-later
// The "OVERDUE" ratings: scores, shift, scale and bar heights on small fixture histories
// and on the built-in one.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "screens/period/overdue_stats.h"
#include "tests/draw_fixtures.h"

namespace corvania {
namespace {

using namespace testing_support;

struct Expected {
  int number;
  double score;
  int height;
};

struct OverdueCase {
  const char* name;
  WorkTableRows table;
  int bonusMode;
  double shift, spread;
  int k;
  std::vector<Expected> numbers;
};

TEST(OverdueStatsTest, ScoresShiftScaleAndHeightsOnFixtureHistories) {
  // The same draw 1..6 + 7 every time: those numbers score 15/7 - 264/13 (segments 4 and
  // 5 count 14/13 and 2 draws per draw expected), the others 15 * e; spread 264/13.
  const double sameDrawn = 15.0 / 7 - 264.0 / 13;
  const OverdueCase cases[] = {
      {"same draw",
       SameDrawTable(),
       7,
       sameDrawn,
       264.0 / 13,
       16,
       {{1, sameDrawn, 0}, {7, sameDrawn, 0}, {8, 15.0 / 7, 324}, {49, 15.0 / 7, 324}}},
      {"same draw, bonus excluded",
       SameDrawTable(),
       6,
       90.0 / 49 - 264.0 / 13,
       264.0 / 13,
       16,
       {{6, 90.0 / 49 - 264.0 / 13, 0}, {7, 90.0 / 49, 324}, {8, 90.0 / 49, 324}}},
      // Nothing recorded: every score is 15 * e > 0, so there is nothing to shift.
      {"unrecorded draws",
       WorkTableRows{},
       7,
       0,
       15.0 / 7,
       154,
       {{1, 15.0 / 7, 328}, {49, 15.0 / 7, 328}}},
      // Every number equally often in each segment: all 49 scores are equal, the spread
      // is 0, the scale is taken for a spread of 1 and every bar is a stub.
      {"equal scores",
       EvenCoverTable(),
       7,
       -61.0 / 1092,
       0,
       331,
       {{1, -61.0 / 1092, 0}, {7, -61.0 / 1092, 0}, {49, -61.0 / 1092, 0}}},
      {"equal but for the bonus numbers",
       EvenCoverTable(),
       6,
       -2767.0 / 7644,
       90.0 / 49 + 2767.0 / 7644,
       150,
       {{1, -2767.0 / 7644, 0},
        {7, 90.0 / 49, 328},
        {48, -2767.0 / 7644, 0},
        {49, 90.0 / 49, 328}}},
  };
  for (const OverdueCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OverdueStats stats = ComputeOverdueStats(c.table, c.bonusMode);
    EXPECT_NEAR(stats.shift, c.shift, 1e-12);
    EXPECT_NEAR(stats.spread, c.spread, 1e-12);
    EXPECT_EQ(stats.k, c.k);
    for (const Expected& e : c.numbers) {
      EXPECT_NEAR(stats.scores[e.number], e.score, 1e-12) << e.number;
      EXPECT_EQ(stats.heights[e.number], e.height) << e.number;
    }
  }
}

TEST(OverdueStatsTest, BuiltInHistoryKeepsTheInvariantsOfTheRating) {
  DrawHistory history;
  LoadHistory(history, BuiltinArchive());
  for (const int bonusMode : {7, 6}) {
    SCOPED_TRACE(bonusMode);
    const OverdueStats stats = ComputeOverdueStats(history.WorkTable, bonusMode);
    const double sum = std::accumulate(stats.scores.begin() + 1, stats.scores.end(), 0.0);
    EXPECT_NEAR(sum, -69.0 * bonusMode / 13, 1e-9);
    EXPECT_LT(stats.shift, 0);
    const auto heights = std::vector<int>(stats.heights.begin() + 1, stats.heights.end());
    // The hottest number is at rating 0; no bar rises above the chart.
    EXPECT_EQ(*std::min_element(heights.begin(), heights.end()), 0);
    EXPECT_LE(*std::max_element(heights.begin(), heights.end()), 331);
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 327 - stats.spread);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(stats.heights[n] % 4, 0) << n;
  }
}

}  // namespace
}  // namespace corvania
