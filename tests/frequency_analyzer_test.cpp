// SPDX-License-Identifier: GPL-3.0-or-later
// The Frequency Analyzer: the chart as drawn.
#include <numeric>
#include <utility>
#include <vector>

#include "history/text_format.h"
#include "screens/period/frequency_stats.h"
#include "tests/picture_text.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// Opens the frequency chart screen and reads its rendered picture back as pixels and text, so
// drawing and layout are checked together. Expected bar heights come either from
// ComputeFrequencyStats, run on the same table and settings the screen uses, or from coordinates
// worked out by hand. Both rest on a base line at y 355, with a value drawn (value - lo) * scale
// pixels above it. Settings have to be applied before the picture is read, since the checks look
// only at what has been drawn.
class FrequencyAnalyzerTest : public ProgramTest {
 protected:
  AnalysisWindow* Open(const WorkTableRows& table) {
    return OpenScreenOn(table, ButtonId::FrequencyAnalyses);
  }
};

TEST_F(FrequencyAnalyzerTest, BarsStandAtTheirCountsInNumberOrder) {
  struct Setting {
    Command periodCommand;
    ButtonId bonusButton;
  };
  AnalysisWindow* screen = OpenScreen(ButtonId::FrequencyAnalyses);
  ASSERT_NE(screen, nullptr);
  // One screen serves all three settings, so each pass also redraws over the previous chart. The
  // second pass changes only the period, the third changes both period and bonus mode.
  for (const Setting s : {Setting{Command::PastTwoYears, ButtonId::BonusIncluded},
                          Setting{Command::PastSixWeeks, ButtonId::BonusIncluded},
                          Setting{Command::PastSixMonths, ButtonId::BonusExcluded}}) {
    SCOPED_TRACE(testing::Message()
                 << "command " << IdOf(s.periodCommand) << " button " << IdOf(s.bonusButton));
    ASSERT_TRUE(Choose(screen, s.periodCommand));
    Click(screen, s.bonusButton);
    // Has to follow Choose and Click, because it reads the period and bonus mode they leave in the
    // shared state.
    const FrequencyStats stats =
        ComputeFrequencyStats(History().WorkTable, Shared().TimePeriod, Shared().BonusMode);
    const QImage& picture = screen->Picture();
    for (int n = 1; n <= 49; ++n) {
      // Counts are measured from the axis base, not from zero: with lo 0 and scale 82, a count of
      // 3 gives 246 pixels.
      const int height = (stats.counts[n] - stats.axis.lo) * stats.axis.scale;
      EXPECT_EQ(BarTopPixel(picture, n, palette::Purple), ExpectedTopPixel(height)) << n;
      // The guide line starts beside the value axis; a bar at the base value has none.
      const int guideY = bar_chart::BarTop(height);
      EXPECT_EQ(PixelAt(picture, 41, guideY), height == 0 ? palette::DarkGreen : palette::Magenta)
          << n;
    }
  }
}

TEST_F(FrequencyAnalyzerTest, SixWeeksOfSmallCountsLabelEveryValue) {
  AnalysisWindow* screen = OpenScreen(ButtonId::FrequencyAnalyses);
  ASSERT_TRUE(Choose(screen, Command::PastSixWeeks));
  const FrequencyStats stats = ComputeFrequencyStats(History().WorkTable, 5, 7);
  ASSERT_EQ(stats.axis, (CountScale{4, 0, 82, 1}));
  const QImage& picture = screen->Picture();
  // Ticks sit at 355 - 82 * value and labels start 8 pixels higher: value 2 has its tick at 355 -
  // 164 = 191 and its label at 183.
  const std::pair<int, int> labelAndTick[] = {{265, 273}, {183, 191}, {101, 109}, {19, 27}};
  for (int value = 1; value <= 4; ++value) {
    const auto [labelY, tickY] = labelAndTick[value - 1];
    EXPECT_TRUE(ShowsText(picture, 8, labelY, RightAligned(value, 3), palette::DarkBlue));
    EXPECT_EQ(PixelAt(picture, 35, tickY), palette::Purple) << value;
    // A labelled value's tick ends at x 35, so the pixel to its left is background.
    EXPECT_EQ(PixelAt(picture, 34, tickY), palette::LightGrey) << value;
  }
  EXPECT_TRUE(ShowsText(picture, 8, 350, "  0", palette::DarkBlue));
  EXPECT_TRUE(ShowsText(picture, 450, 5, "Past 6 Weeks - 12 Draws", palette::DarkRed));
}

TEST_F(FrequencyAnalyzerTest, UnlabelledValuesGetShortTicks) {
  // 26 draws of the same numbers: hi 26, lo 0, scale 12, every second value labelled.
  AnalysisWindow* screen = Open(SameDrawTable());
  ASSERT_TRUE(Choose(screen, Command::PastThreeMonths));
  const QImage& picture = screen->Picture();
  struct Tick {
    int value;
    bool labelled;
  };
  // Odd values are unlabelled and even ones labelled; 27 lies above the highest count, 26, and
  // still gets a tick.
  for (const Tick t : {Tick{1, false}, Tick{2, true}, Tick{26, true}, Tick{27, false}}) {
    const int y = 355 - 12 * t.value;
    EXPECT_EQ(PixelAt(picture, 37, y), palette::Purple) << t.value;
    EXPECT_EQ(PixelAt(picture, 35, y), t.labelled ? palette::Purple : palette::LightGrey)
        << t.value;
    // Any dark blue pixel in the label's box counts as a label; the digits themselves are not
    // compared.
    EXPECT_EQ(
        HasColourIn(picture, QRect(8, 347 - 12 * t.value, 24, TextHeight()), palette::DarkBlue),
        t.labelled)
        << t.value;
  }
  // Ticks stop below y 335 above the base: value 28 would be at y 19.
  EXPECT_EQ(PixelAt(picture, 37, 355 - 12 * 28), palette::LightGrey);
  // Numbers 1..7 rise 26 * 12 pixels, the others are stubs at the base.
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1), 44), palette::Purple);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1) - 1, 44), palette::Purple);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1) + 1, 44), palette::Purple);
  // The bar's height is 26 * 12 = 312, which puts its top at 355 - 312 = 43, so y 42 must already
  // be background.
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1), 42), palette::LightGrey);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(8), 355), palette::Purple);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(8), 354), palette::LightGrey);
}

TEST_F(FrequencyAnalyzerTest, FrameHeaderAndNumberLabels) {
  AnalysisWindow* screen = OpenScreen(ButtonId::FrequencyAnalyses);
  const QImage& picture = screen->Picture();
  EXPECT_EQ(PixelAt(picture, 0, 200), palette::Red);
  EXPECT_EQ(PixelAt(picture, 2, 200), palette::Red);
  EXPECT_EQ(PixelAt(picture, 3, 200), palette::LightGrey);
  EXPECT_EQ(PixelAt(picture, 636, 200), palette::Red);
  EXPECT_TRUE(ShowsText(picture, 150, 5, "Bonus Numbers:", palette::DarkBlue));
  EXPECT_TRUE(ShowsText(picture, 265, 5, "Included", palette::Blue));
  EXPECT_TRUE(ShowsText(picture, 450, 5, "Past 2 Years - 208 Draws", palette::DarkRed));
  // Number 7 as a blank over a 7, number 49 as a 4 over a 9, in yellow.
  EXPECT_TRUE(ShowsText(picture, 119, 363, " ", palette::Yellow));
  // Labels are 12 pixels apart, at x = 12 * n + 35: 119 for number 7 and 623 for number 49. The
  // units digit is 13 pixels below the tens digit.
  EXPECT_TRUE(ShowsText(picture, 119, 376, "7", palette::Yellow));
  EXPECT_TRUE(ShowsText(picture, 623, 363, "4", palette::Yellow));
  EXPECT_TRUE(ShowsText(picture, 623, 376, "9", palette::Yellow));

  Click(screen, ButtonId::BonusExcluded);
  // Reads through the reference taken before the click, so it relies on the screen redrawing that
  // same image.
  EXPECT_TRUE(ShowsText(picture, 265, 5, "Excluded", palette::Blue));
}

TEST_F(FrequencyAnalyzerTest, PeriodSixShowsStubsAndNoTitle) {
  AnalysisWindow* screen = OpenScreen(ButtonId::FrequencyAnalyses);
  Shared().TimePeriod = 6;  // not offered by the menu
  // The period was written straight into the shared state, not chosen by a command, so the test
  // asks for the redraw itself.
  screen->FullRepaint();
  screen->UpdateWindow();
  const QImage& picture = screen->Picture();
  EXPECT_FALSE(HasColourIn(picture, QRect(450, 5, 180, TextHeight()), palette::DarkRed));
  EXPECT_TRUE(ShowsText(picture, 8, 16, "  1", palette::DarkBlue));
  // The screen opened on a chart with real bars, so a top at 355 for every number also shows that
  // the old bars were erased.
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(BarTopPixel(picture, n, palette::Purple), 355) << n;
}

}  // namespace
}  // namespace corvania
