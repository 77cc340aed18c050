// The Frequency Chart since the first draw and the Trend Graph: their statistics on the
// built-in history and on small fixtures, and the pictures they paint.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "screens/archive/frequency_chart_stats.h"
#include "screens/archive/trend_graph_stats.h"
#include "screens/period/bar_chart.h"
#include "screens/text_format.h"
#include "shell/surface.h"
#include "tests/picture_text.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

bool Counts(const DrawRecord& record, int number, int bonusMode) {
  return std::find(record.begin(), record.begin() + bonusMode, number) !=
         record.begin() + bonusMode;
}

// ---------------------------------------------------------------------------------------
// Frequency Chart

TEST(FrequencyChartStats, FirstDrawAlone) {
  const std::vector<DrawRecord> archive = BuiltinArchive();
  for (int bonusMode : {7, 6}) {
    SCOPED_TRACE(testing::Message() << "bonus mode " << bonusMode);
    const FrequencyChartStats stats = CountSinceFirstDraw(archive, 0, bonusMode);
    for (int n = 1; n <= 49; ++n) {
      EXPECT_EQ(stats.count[n], Counts(archive[0], n, bonusMode) ? 1 : 0) << n;
    }
    EXPECT_EQ(stats.count[41], bonusMode == 7 ? 1 : 0);  // the bonus number of draw 0
    EXPECT_EQ(stats.hi, 1);
    EXPECT_EQ(stats.lo, 0);
    EXPECT_EQ(stats.scale, 331.0);
    EXPECT_EQ(stats.labelStep, 1);
    EXPECT_EQ(CountAxisTicks(stats), (std::vector<CountAxisTick>{{1, 331, true}}));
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
  const std::vector<CountAxisTick> ticks = CountAxisTicks(stats);
  ASSERT_EQ(ticks.size(), 121u);  // tick 122 would stand 336 pixels up
  const CountAxisTick expected[] = {
      {1, 2, false},  {2, 5, false},     {5, 13, false},   {6, 16, true},
      {12, 33, true}, {119, 328, false}, {120, 330, true}, {121, 333, false},
  };
  for (const CountAxisTick& tick : expected) {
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
      for (int n = 1; n <= 49; ++n) count[n] += Counts(record, n, bonusMode) ? 1 : 0;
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

    const std::vector<CountAxisTick> ticks = CountAxisTicks(stats);
    ASSERT_FALSE(ticks.empty());
    int previousLabel = -100;
    for (std::size_t k = 1; k <= ticks.size(); ++k) {
      const CountAxisTick& tick = ticks[k - 1];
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
      for (int j = c.start; j <= c.endDraw; ++j) hits += Counts(archive[j], tested, 7) ? 1 : 0;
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

// ---------------------------------------------------------------------------------------
// The pictures

class ArchiveChartsTest : public ProgramTest {
 protected:
  // Opens a select-date screen, moves it with `controls` and opens its chart.
  AnalysisWindow* OpenChart(ButtonId mainButton, std::initializer_list<Control> controls) {
    AnalysisWindow* select = OpenScreen(mainButton);
    for (const Control& control : controls) Use(select, control);
    Click(select, ButtonId::OpenSecondLevel);
    AnalysisWindow* chart = AnalysisWindow::SecondLevel();
    if (chart != nullptr) chart->UpdateWindow();
    return chart;
  }
};

void ExpectAxisTicks(const QImage& picture, const FrequencyChartStats& stats) {
  for (const CountAxisTick& tick : CountAxisTicks(stats)) {
    const int y = bar_chart::kBaseY - tick.height;
    EXPECT_EQ(PixelAt(picture, 38, y), palette::Purple) << "tick " << tick.value;
    EXPECT_EQ(PixelAt(picture, 36, y) == palette::Purple, tick.labelled) << "tick " << tick.value;
  }
}

TEST_F(ArchiveChartsTest, FrequencyChartOfTheFirstDraw) {
  AnalysisWindow* chart = OpenChart(ButtonId::FrequencyChart, {ButtonId::FirstEnteredDraw});
  ASSERT_NE(chart, nullptr);
  const QImage& picture = chart->Picture();
  EXPECT_TRUE(ShowsText(picture, 3, 355, "   0", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 3, 16, "   1", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 51, 415, Calendar().SelectedDateCaption, palette::Blue));
  EXPECT_TRUE(ShowsText(picture, 51, 395, "Friday May 1, 1987", palette::Blue));
  EXPECT_TRUE(ShowsText(picture, 440, 5, "Included", palette::Blue));
  ExpectAxisTicks(picture, CountSinceFirstDraw(History().DrawArchive, 0, 7));
  // Number 2 was drawn: its bar rises to y 25, leaving out its end point (x, 24), where
  // its guide line from x 41 ends; number 1 is a stub.
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(2), 25), palette::Purple);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(2), 24), palette::LightGrey);
  EXPECT_EQ(PixelAt(picture, 41, 24), palette::Magenta);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1), 355), palette::Purple);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1), 354), palette::LightGrey);

  Click(chart, ButtonId::BonusExcluded);
  chart->UpdateWindow();
  EXPECT_TRUE(ShowsText(picture, 440, 5, "Excluded", palette::Blue));
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(41), 354), palette::LightGrey);  // bonus of draw 0
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(46), 25), palette::Purple);
}

TEST_F(ArchiveChartsTest, FrequencyChartOfTheLastDraw) {
  AnalysisWindow* chart = OpenChart(ButtonId::FrequencyChart, {});
  ASSERT_NE(chart, nullptr);
  const QImage& picture = chart->Picture();
  const FrequencyChartStats stats = CountSinceFirstDraw(History().DrawArchive, 822, 7);
  EXPECT_TRUE(ShowsText(picture, 3, 355, RightAligned(stats.lo, 4), palette::Purple));
  ExpectAxisTicks(picture, stats);
  // A bar's line leaves out its end point: its highest pixel is one below its top, and
  // a stub is the one pixel at the base.
  for (int n = 1; n <= 49; ++n) {
    const int highest = 356 - std::max(stats.BarHeight(n), 1);
    EXPECT_EQ(PixelAt(picture, bar_chart::BarX(n), highest), palette::Purple) << n;
    EXPECT_NE(PixelAt(picture, bar_chart::BarX(n), highest - 1), palette::Purple) << n;
  }
}

TEST_F(ArchiveChartsTest, TrendGraphFromTheFirstDraw) {
  Shared().TestedNumber = 15;
  AnalysisWindow* graph = OpenChart(ButtonId::ArchivesAndTrend, {});
  ASSERT_NE(graph, nullptr);
  const QImage& picture = graph->Picture();
  EXPECT_TRUE(ShowsText(picture, 10, 5, "600  Draws", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 140, 5, "Friday May  1, 1987", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 140, 20, "Friday  January  6, 1995", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 610, 5, "15", palette::Blue));
  const TrendGraph trend = TrendOf(History().DrawArchive, 823, 0, 15, 7);
  // Each segment starts at the point before it, so every point but the last is red.
  for (std::size_t i = 0; i + 1 < trend.points.size(); i += 37) {
    EXPECT_EQ(PixelAt(picture, trend.points[i].x, trend.points[i].y), palette::Red) << i;
  }
  EXPECT_EQ(PixelAt(picture, 7, 220), palette::Red);
  EXPECT_EQ(PixelAt(picture, 14, 220 + 18 * 9), palette::Yellow);  // lowest grid line
  EXPECT_EQ(PixelAt(picture, 636, 212), palette::Red);             // the frame, clear of the labels

  Click(graph, ButtonId::NumberUp);
  graph->UpdateWindow();
  EXPECT_TRUE(ShowsText(picture, 610, 5, "16", palette::Blue));
}

TEST_F(ArchiveChartsTest, TrendGraphFromTheLastDraw) {
  Shared().TestedNumber = 6;
  AnalysisWindow* graph = OpenChart(ButtonId::ArchivesAndTrend, {ButtonId::LastEnteredDraw});
  ASSERT_NE(graph, nullptr);
  const QImage& picture = graph->Picture();
  EXPECT_TRUE(ShowsText(picture, 10, 5, "1 Draw", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 140, 20, "Tuesday  February 25, 1997", palette::Purple));
  // One segment from (7,220) up to (8,214), the line 4 pixels wide.
  EXPECT_EQ(PixelAt(picture, 7, 219), palette::Red);
  EXPECT_EQ(PixelAt(picture, 8, 215), palette::Red);
  EXPECT_EQ(PixelAt(picture, 8, 212), palette::LightGrey);
  EXPECT_EQ(PixelAt(picture, 300, 220), palette::Blue);  // the zero line

  Click(graph, ButtonId::BonusExcluded);  // without the bonus number the hit climbs to (8,212)
  graph->UpdateWindow();
  EXPECT_EQ(PixelAt(picture, 8, 213), palette::Red);
}

}  // namespace
}  // namespace corvania
