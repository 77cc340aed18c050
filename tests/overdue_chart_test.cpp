// SPDX-License-Identifier: GPL-3.0-or-later
// The "OVERDUE" Chart as drawn.
#include <algorithm>
#include <numeric>
#include <vector>

#include "history/text_format.h"
#include "screens/period/overdue_stats.h"
#include "tests/picture_text.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// Opens the chart on the loaded history or on a table built for the case, then reads pixels back
// from its picture. Expected bar tops come from ComputeOverdueStats or, where the table fixes the
// heights, from plain coordinates. Bars rise from y 355, so a higher bar has a smaller top y. A
// picture held by reference shows later redraws; the before-and-after test takes a copy instead.
class OverdueChartTest : public ProgramTest {
 protected:
  AnalysisWindow* Open(const WorkTableRows& table) {
    return OpenScreenOn(table, ButtonId::OverdueChart);
  }
};

TEST_F(OverdueChartTest, BarsStandAtTheirHeightsWithGuideLinesAbove) {
  AnalysisWindow* screen = OpenScreen(ButtonId::OverdueChart);
  ASSERT_NE(screen, nullptr);
  for (const ButtonId bonusButton : {ButtonId::BonusIncluded, ButtonId::BonusExcluded}) {
    SCOPED_TRACE(IdOf(bonusButton));
    Click(screen, bonusButton);
    // Computed after the click, because the heights depend on the BonusMode the button sets.
    const OverdueStats stats = ComputeOverdueStats(History().WorkTable, Shared().BonusMode);
    const QImage& picture = screen->Picture();
    for (int n = 1; n <= 49; ++n) {
      const int height = stats.heights[n];
      EXPECT_EQ(BarTopPixel(picture, n, palette::DarkRed), ExpectedTopPixel(height)) << n;
      // A bar of height 0 has no guide line to look for.
      if (height > 0) {
        EXPECT_EQ(PixelAt(picture, 45, bar_chart::BarTop(height) - 1), palette::Magenta) << n;
      }
    }
  }
}

TEST_F(OverdueChartTest, RatingAxisFrameAndHeader) {
  AnalysisWindow* screen = Open(SameDrawTable());
  const QImage& picture = screen->Picture();
  for (int rating = 0; rating <= 10; ++rating) {
    EXPECT_TRUE(
        ShowsText(picture, 18, 347 - 33 * rating, RightAligned(rating, 2), palette::DarkBlue));
    // Ratings stand 33 pixels apart, so rating 10 has its tick at 355 - 330 = 25; rating 0 has
    // none.
    EXPECT_EQ(PixelAt(picture, 36, 355 - 33 * rating),
              rating == 0 ? palette::LightGrey : palette::Blue)
        << rating;
  }
  EXPECT_EQ(PixelAt(picture, 1, 1), palette::Red);
  EXPECT_EQ(PixelAt(picture, 3, 3), palette::LightGrey);
  EXPECT_TRUE(ShowsText(picture, 235, 5, "Bonus Numbers:", palette::DarkBlue));
  EXPECT_TRUE(ShowsText(picture, 350, 5, "Included", palette::Blue));
  EXPECT_TRUE(ShowsText(picture, 47, 376, "1", palette::Yellow));
  // 8..49 stand 324 pixels high, their guide line one pixel above; 1..7 are stubs.
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(8), 32), palette::DarkRed);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(8), 31), palette::LightGrey);
  // Height 324 puts the bar's top at 355 - 324 = 31, hence the guide at 30.
  EXPECT_EQ(PixelAt(picture, 45, 30), palette::Magenta);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1), 355), palette::DarkRed);
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(1), 354), palette::LightGrey);

  Click(screen, ButtonId::BonusExcluded);
  EXPECT_TRUE(ShowsText(picture, 350, 5, "Excluded", palette::Blue));
  // Leaving the bonus out lifts 7 from a stub to full height.
  EXPECT_EQ(PixelAt(picture, bar_chart::BarX(7), 32), palette::DarkRed);
}

TEST_F(OverdueChartTest, EqualScoresDrawEveryNumberAtRatingZero) {
  AnalysisWindow* screen = Open(EvenCoverTable());
  const QImage& picture = screen->Picture();
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(BarTopPixel(picture, n, palette::DarkRed), 355) << n;
  // The rectangle ends at y 354, just above the stubs, so a guide line at any height would be
  // found.
  EXPECT_FALSE(HasColourIn(picture, QRect(42, 20, 590, 335), palette::Magenta));
}

TEST_F(OverdueChartTest, OnlyTheBonusSettingChangesTheChart) {
  AnalysisWindow* screen = OpenScreen(ButtonId::OverdueChart);
  const QImage before = screen->Picture();
  Shared().TimePeriod = 5;
  Shared().TestedNumber = 33;
  // Without a forced repaint the old picture would match whatever the two settings did.
  screen->FullRepaint();
  screen->UpdateWindow();
  EXPECT_EQ(screen->Picture(), before);

  const int paintsBefore = screen->PaintCount();
  Click(screen, ButtonId::BonusExcluded);
  EXPECT_EQ(screen->PaintCount() - paintsBefore, 1);
  EXPECT_NE(screen->Picture(), before);
}

}  // namespace
}  // namespace corvania
