// SPDX-License-Identifier: GPL-3.0-or-later
// The Conjunction Analyzer's counts of draws shared with the tested number on small
// fixture histories, and its mouse selection.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screens/common/chart_geometry.h"
#include "screens/period/conjunction_stats.h"
#include "tests/draw_fixtures.h"
#include "tests/screen_fixtures.h"

namespace corvania {
namespace {

using namespace testing_support;

struct ConjunctionCase {
  const char* name;
  WorkTableRows table;
  int period, bonusMode, tested;
  int drawn;
  CountScale axis;
  std::vector<std::pair<int, int>> counts;  // (number, count)
};

TEST(ConjunctionStatsTest, CountsDrawsSharedWithTheTestedNumber) {
  const ConjunctionCase cases[] = {
      {"six weeks",
       TenSometimesTable(),
       5,
       7,
       10,
       3,
       {2, 0, 158, 1},
       {{1, 1}, {3, 1}, {7, 0}, {9, 1}, {10, 0}, {11, 1}, {14, 0}, {20, 2}, {43, 1}}},
      // Row 208 holds 10 only as its bonus, and rows 200 and 205 lose their bonus numbers.
      {"six weeks, bonus excluded",
       TenSometimesTable(),
       5,
       6,
       10,
       2,
       {1, 0, 317, 1},
       {{1, 1}, {3, 0}, {11, 1}, {20, 1}, {43, 0}}},
      {"two years",
       TenSometimesTable(),
       1,
       7,
       10,
       4,
       {2, 0, 158, 1},
       {{11, 2}, {12, 2}, {14, 1}, {17, 1}, {20, 2}}},
      {"the tested number as the bonus",
       TenSometimesTable(),
       5,
       7,
       43,
       1,
       {1, 0, 317, 1},
       {{10, 1}, {20, 1}, {42, 1}, {1, 0}}},
      {"never drawn", TenSometimesTable(), 5, 7, 49, 0, {1, 0, 317, 1}, {{1, 0}, {10, 0}}},
      {"period 6", TenSometimesTable(), 6, 7, 10, 0, {1, 0, 317, 1}, {{20, 0}}},
      // All 48 counts equal: the axis is laid out as for a spread of 1.
      {"48 equal counts",
       EvenPartnersTable(),
       5,
       7,
       49,
       8,
       {1, 1, 317, 1},
       {{1, 1}, {6, 1}, {48, 1}, {49, 0}}},
      {"48 equal counts but for the bonus",
       EvenPartnersTable(),
       5,
       6,
       49,
       8,
       {1, 0, 317, 1},
       {{1, 1}, {6, 0}, {47, 1}, {48, 0}}},
  };
  for (const ConjunctionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ConjunctionStats stats =
        ComputeConjunctionStats(c.table, c.period, c.bonusMode, c.tested);
    EXPECT_EQ(stats.drawn, c.drawn);
    EXPECT_EQ(stats.axis, c.axis) << "hi " << stats.axis.hi << " lo " << stats.axis.lo << " scale "
                                  << stats.axis.scale << " step " << stats.axis.labelStep;
    for (const auto& [number, count] : c.counts) EXPECT_EQ(stats.counts[number], count) << number;
  }
}

TEST(ConjunctionClickTest, AcceptedRectangleAndNumberColumns) {
  for (const ClickCase& c : kClicks) {
    EXPECT_EQ(IsNumberClick(c.x, c.y), c.selects != 0) << c.x << "," << c.y;
    if (c.selects != 0) {
      EXPECT_EQ(NumberAtClick(c.x), c.selects) << c.x;
    }
  }
  // Each number's bar and label stand inside its own column.
  for (int n = 1; n <= 49; ++n) {
    EXPECT_EQ(NumberAtClick(bar_chart::BarX(n)), n);
    EXPECT_EQ(NumberAtClick(12 * n + 35), n);
  }
}

}  // namespace
}  // namespace corvania
