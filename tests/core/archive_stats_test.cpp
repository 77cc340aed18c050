// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the Frequency Chart since the first draw and of the Trend Graph, on
// the built-in history and on small fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "history/calendar.h"
#include "history/counted_numbers.h"
#include "history/draw_store.h"
#include "screens/archive/frequency_chart_stats.h"
#include "screens/archive/trend_graph_stats.h"

namespace corvania {
namespace {

// ---------------------------------------------------------------------------------------
// Frequency Chart

TEST(FrequencyChartStats, FirstDrawAlone) {
  const std::vector<DrawRecord> archive = BuiltinArchive();
  for (int bonusMode : {7, 6}) {
    SCOPED_TRACE(testing::Message() << "bonus mode " << bonusMode);
    const FrequencyChartStats stats = CountSinceFirstDraw(archive, 0, bonusMode);
    for (int n = 1; n <= 49; ++n) {
      EXPECT_EQ(stats.count[n], IsCounted(archive[0], n, bonusMode) ? 1 : 0) << n;
    }
    EXPECT_EQ(stats.count[41], bonusMode == 7 ? 1 : 0);  // the bonus number of draw 0
    EXPECT_EQ(stats.hi, 1);
    EXPECT_EQ(stats.lo, 0);
    EXPECT_EQ(stats.scale, 331.0);
    EXPECT_EQ(stats.labelStep, 1);
    EXPECT_EQ(CountAxisTicks(stats), (std::vector<AxisTick>{{1, 331, true}}));
    EXPECT_EQ(stats.BarHeight(2), 331);
    EXPECT_EQ(stats.BarHeight(1), 0);
  }
}

// 120 draws of 1..7 and none of the other numbers: scale 331/120, labels every 6 values.
// Tick k stands trunc(k * scale) pixels up, accumulated by adding the scale k times; at
// k = 120 the sum falls just short of 331.
TEST(FrequencyChartStats, TicksAreAccumulatedFromANonIntegerScale) {
  const std::vector<DrawRecord> archive(120, DrawRecord{1, 2, 3, 4, 5, 6, 7});
  const FrequencyChartStats stats = CountSinceFirstDraw(archive, 119, 7);
  EXPECT_EQ(stats.hi, 120);
  EXPECT_EQ(stats.lo, 0);
  EXPECT_DOUBLE_EQ(stats.scale, 331.0 / 120);
  EXPECT_EQ(stats.labelStep, 6);
  const std::vector<AxisTick> ticks = CountAxisTicks(stats);
  ASSERT_EQ(ticks.size(), 121u);  // tick 122 would stand 336 pixels up
  const AxisTick expected[] = {
      {1, 2, false},  {2, 5, false},     {5, 13, false},   {6, 16, true},
      {12, 33, true}, {119, 328, false}, {120, 330, true}, {121, 333, false},
  };
  for (const AxisTick& tick : expected) {
    EXPECT_EQ(ticks[tick.value - 1], tick) << "value " << tick.value;
  }
  EXPECT_EQ(stats.BarHeight(1), 331);
}

TEST(FrequencyChartStats, UnrecordedDrawsCountForNoNumber) {
  std::vector<DrawRecord> archive(3, DrawRecord{1, 2, 3, 4, 5, 6, 7});
  archive[1] = DrawRecord{};
  const FrequencyChartStats stats = CountSinceFirstDraw(archive, 2, 7);
  EXPECT_EQ(stats.count[1], 2);
  EXPECT_EQ(stats.count[8], 0);
  EXPECT_EQ(stats.hi, 2);
}

TEST(FrequencyChartStats, EqualCountsGetAScaleOfOneCount) {
  std::vector<DrawRecord> archive;
  for (int start = 1; start <= 43; start += 7) {
    archive.push_back(DrawRecord{});
    for (int i = 0; i < 7; ++i) archive.back()[i] = static_cast<std::uint8_t>(start + i);
  }
  const FrequencyChartStats stats = CountSinceFirstDraw(archive, 6, 7);
  EXPECT_EQ(stats.hi, 1);
  EXPECT_EQ(stats.lo, 1);
  EXPECT_EQ(stats.scale, 331.0);
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(stats.BarHeight(n), 0);
}

// The last draw of the built-in history, against counts taken here.
TEST(FrequencyChartStats, LastDrawScaleLabelsAndTicks) {
  const std::vector<DrawRecord> archive = BuiltinArchive();
  for (int bonusMode : {7, 6}) {
    SCOPED_TRACE(testing::Message() << "bonus mode " << bonusMode);
    std::array<int, 50> count{};
    for (const DrawRecord& record : archive) {
      for (int n = 1; n <= 49; ++n) count[n] += IsCounted(record, n, bonusMode) ? 1 : 0;
    }
    const int hi = *std::max_element(count.begin() + 1, count.end());
    const int lo = *std::min_element(count.begin() + 1, count.end());

    const FrequencyChartStats stats = CountSinceFirstDraw(archive, 822, bonusMode);
    EXPECT_EQ(stats.hi, hi);
    EXPECT_EQ(stats.lo, lo);
    const double scale = 331.0 / (hi - lo);
    ASSERT_GT(scale, 1);  // the history spreads over fewer than 331 counts
    EXPECT_DOUBLE_EQ(stats.scale, scale);
    EXPECT_EQ(stats.labelStep, static_cast<int>(16 / scale) + 1);

    const std::vector<AxisTick> ticks = CountAxisTicks(stats);
    ASSERT_FALSE(ticks.empty());
    int previousLabel = -100;
    for (std::size_t k = 1; k <= ticks.size(); ++k) {
      const AxisTick& tick = ticks[k - 1];
      EXPECT_EQ(tick.value, lo + static_cast<int>(k));
      const int exact = static_cast<int>(k * scale);
      EXPECT_TRUE(tick.height == exact || tick.height == exact - 1) << "tick " << k;
      EXPECT_LT(tick.height, 335);
      EXPECT_EQ(tick.labelled, tick.value % stats.labelStep == 0);
      if (tick.labelled) {
        EXPECT_GE(tick.height - previousLabel, 16) << "labels too close at " << tick.value;
        previousLabel = tick.height;
      }
    }
    EXPECT_GE(static_cast<int>((ticks.size() + 1) * scale), 334) << "the axis stops early";
    EXPECT_EQ(stats.BarHeight(std::max_element(count.begin() + 1, count.end()) - count.begin()),
              static_cast<int>((hi - lo) * scale));
  }
}

// ---------------------------------------------------------------------------------------
// Trend Graph

TEST(TrendGraph, EndPointsForThreeStarts) {
  const std::vector<DrawRecord> archive = BuiltinArchive();
  struct Case {
    int start;
    int drawsLeft;
    int endDraw;
    const char* countText;
  };
  const Case cases[] = {
      {0, 823, 599, "600  Draws"}, {223, 600, 822, "600  Draws"}, {224, 599, 822, "599  Draws"},
      {821, 2, 822, "2  Draws"},   {822, 1, 822, "1 Draw"},
  };
  for (const Case& c : cases) {
    for (int tested : {15, 25, 41}) {
      SCOPED_TRACE(testing::Message() << "start " << c.start << ", number " << tested);
      const TrendGraph graph = TrendOf(archive, 823, c.start, tested, 7);
      EXPECT_EQ(graph.drawsLeft, c.drawsLeft);
      EXPECT_EQ(graph.endDraw, c.endDraw);
      EXPECT_EQ(DrawCountText(graph.drawsLeft), c.countText);
      const int draws = c.endDraw - c.start + 1;
      ASSERT_EQ(static_cast<int>(graph.points.size()), draws);
      EXPECT_EQ(graph.points.front().x, 8);
      EXPECT_EQ(graph.points.back().x, 7 + draws);
      int hits = 0;
      for (int j = c.start; j <= c.endDraw; ++j) hits += IsCounted(archive[j], tested, 7) ? 1 : 0;
      // With the bonus number every step is a whole pixel: +1 a miss, -6 a hit.
      EXPECT_EQ(graph.points.back().y, 220 + draws - 7 * hits);
    }
  }
}

// Draw 822 is 6 14 18 20 27 48, bonus 24.
TEST(TrendGraph, SingleStepOfTheLastDraw) {
  const std::vector<DrawRecord> archive = BuiltinArchive();
  struct Case {
    int tested;
    int bonusMode;
    int y;
  };
  constexpr Case cases[] = {
      {6, 7, 214}, {6, 6, 212}, {24, 7, 214}, {24, 6, 221}, {1, 7, 221}, {1, 6, 221},
  };
  for (const Case& c : cases) {
    const TrendGraph graph = TrendOf(archive, 823, 822, c.tested, c.bonusMode);
    EXPECT_EQ(graph.points, (std::vector<TrendPoint>{{8, c.y}}))
        << "number " << c.tested << ", bonus mode " << c.bonusMode;
  }
}

TEST(TrendGraph, EndDateHasTwoBlanksAfterTheDayName) {
  EXPECT_EQ(EndDateText(DateOfDraw(599)), "Friday  January  6, 1995");
  EXPECT_EQ(EndDateText(DateOfDraw(822)), "Tuesday  February 25, 1997");
  EXPECT_EQ(EndDateText(DateOfDraw(123)), "Friday  September  8, 1989");
}

}  // namespace
}  // namespace corvania
