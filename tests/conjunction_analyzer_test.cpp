// SPDX-License-Identifier: GPL-3.0-or-later
// The Conjunction Analyzer: the mouse selection and the chart as drawn.
#include <utility>
#include <vector>

#include "history/text_format.h"
#include "screens/period/conjunction_stats.h"
#include "tests/picture_text.h"
#include "tests/screen_fixtures.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

class ConjunctionAnalyzerTest : public ProgramTest {
 protected:
  AnalysisWindow* Open(const WorkTableRows& table) {
    return OpenScreenOn(table, ButtonId::ConjunctionAnalyses);
  }
};

TEST_F(ConjunctionAnalyzerTest, ClickSelectsTheNumberOfItsColumnOrIsIgnored) {
  AnalysisWindow* screen = OpenScreen(ButtonId::ConjunctionAnalyses);
  ASSERT_NE(screen, nullptr);
  for (const ClickCase& c : kClicks) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
    Shared().TestedNumber = 20;
    screen->FullRepaint();
    screen->UpdateWindow();
    const int paintsBefore = screen->PaintCount();
    Press(screen, Qt::LeftButton, c.x, c.y);
    screen->UpdateWindow();
    EXPECT_EQ(screen->PaintCount() - paintsBefore, c.selects != 0 ? 1 : 0);
    EXPECT_EQ(Shared().TestedNumber, c.selects != 0 ? c.selects : 20);
    if (c.selects != 0) {
      EXPECT_TRUE(
          ShowsText(screen->Picture(), 480, 5, RightAligned(c.selects, 2), palette::Yellow));
    }
  }
}

TEST_F(ConjunctionAnalyzerTest, SelectionOutlivesTheScreen) {
  AnalysisWindow* screen = OpenScreen(ButtonId::ConjunctionAnalyses);
  Press(screen, Qt::LeftButton, 12 * 17 + 39, 200);
  ASSERT_TRUE(Choose(screen, Command::PastSixMonths));  // later repaints keep the clicked number
  EXPECT_EQ(Shared().TestedNumber, 17);
  Press(screen, Qt::LeftButton, 300, 10);  // ignored, and forgets the pending click
  Click(screen, ButtonId::BonusExcluded);
  EXPECT_EQ(Shared().TestedNumber, 17);
  Click(screen, ButtonId::ExitToMain);
  screen = OpenScreen(ButtonId::ConjunctionAnalyses);
  EXPECT_EQ(Shared().TestedNumber, 17);
  EXPECT_TRUE(ShowsText(screen->Picture(), 480, 5, "17", palette::Yellow));
}

TEST_F(ConjunctionAnalyzerTest, BarsStandAtTheirCountsWithoutTheTestedNumber) {
  AnalysisWindow* screen = OpenScreen(ButtonId::ConjunctionAnalyses);
  struct Setting {
    int clickNumber;
    Command periodCommand;
    ButtonId bonusButton;
  };
  for (const Setting s : {Setting{1, Command::PastTwoYears, ButtonId::BonusIncluded},
                          Setting{30, Command::PastYear, ButtonId::BonusExcluded},
                          Setting{49, Command::PastThreeMonths, ButtonId::BonusIncluded}}) {
    SCOPED_TRACE(testing::Message()
                 << "number " << s.clickNumber << " command " << IdOf(s.periodCommand));
    Press(screen, Qt::LeftButton, bar_chart::BarX(s.clickNumber), 300);
    ASSERT_TRUE(Choose(screen, s.periodCommand));
    Click(screen, s.bonusButton);
    ASSERT_EQ(Shared().TestedNumber, s.clickNumber);
    const ConjunctionStats stats = ComputeConjunctionStats(History().WorkTable, Shared().TimePeriod,
                                                           Shared().BonusMode, s.clickNumber);
    const QImage& picture = screen->Picture();
    for (int n = 1; n <= 49; ++n) {
      if (n == s.clickNumber) {
        EXPECT_EQ(BarTopPixel(picture, n, palette::DarkBlue), -1);
        continue;
      }
      const int height = (stats.counts[n] - stats.axis.lo) * stats.axis.scale;
      EXPECT_EQ(BarTopPixel(picture, n, palette::DarkBlue), ExpectedTopPixel(height)) << n;
      EXPECT_EQ(PixelAt(picture, 44, bar_chart::BarTop(height)),
                height == 0 ? palette::DarkGreen : palette::Magenta)
          << n;
    }
    EXPECT_TRUE(ShowsText(picture, 558, 5, RightAligned(stats.drawn, 3), palette::Yellow));
  }
}

TEST_F(ConjunctionAnalyzerTest, EqualCountsDrawStubsUnderTheOneLabelledValue) {
  AnalysisWindow* screen = Open(EvenPartnersTable());
  ASSERT_TRUE(Choose(screen, Command::PastSixWeeks));
  Press(screen, Qt::LeftButton, bar_chart::BarX(49), 200);
  const QImage& picture = screen->Picture();
  // lo 1 at the base, the value 2 at the top of the chart.
  EXPECT_TRUE(ShowsText(picture, 8, 348, "  1", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 8, 30, "  2", palette::Purple));
  EXPECT_EQ(PixelAt(picture, 36, 38), palette::Purple);
  EXPECT_EQ(PixelAt(picture, 35, 38), palette::LightGrey);
  for (int n = 1; n <= 48; ++n) EXPECT_EQ(BarTopPixel(picture, n, palette::DarkBlue), 355) << n;
  EXPECT_EQ(BarTopPixel(picture, 49, palette::DarkBlue), -1);
  EXPECT_FALSE(HasColourIn(picture, QRect(42, 24, 590, 330), palette::Magenta));
  // The tested number's label in yellow, the others in dark red.
  EXPECT_TRUE(ShowsText(picture, 623, 363, "4", palette::Yellow));
  EXPECT_TRUE(ShowsText(picture, 623, 376, "9", palette::Yellow));
  EXPECT_TRUE(ShowsText(picture, 611, 363, "4", palette::DarkRed));
  EXPECT_TRUE(ShowsText(picture, 611, 376, "8", palette::DarkRed));
  EXPECT_TRUE(ShowsText(picture, 480, 5, "49", palette::Yellow));
  EXPECT_TRUE(ShowsText(picture, 558, 5, "  8", palette::Yellow));
}

TEST_F(ConjunctionAnalyzerTest, HeaderReadsLeftToRight) {
  struct HeaderCase {
    int number;
    ButtonId bonusButton;
    const char* bonus;
    const char* drawn;
    const char* times;
  };
  // 43 is drawn once, as the bonus number of row 200.
  const HeaderCase cases[] = {
      {43, ButtonId::BonusIncluded, "Included", "  1", "Time"},
      {43, ButtonId::BonusExcluded, "Excluded", "  0", "Times"},
      {10, ButtonId::BonusIncluded, "Included", "  3", "Times"},
  };
  AnalysisWindow* screen = Open(TenSometimesTable());
  ASSERT_TRUE(Choose(screen, Command::PastSixWeeks));
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.number);
    Press(screen, Qt::LeftButton, bar_chart::BarX(c.number), 200);
    Click(screen, c.bonusButton);
    const QImage& picture = screen->Picture();
    EXPECT_EQ(PixelAt(picture, 2, 2), palette::Red);
    EXPECT_TRUE(ShowsText(picture, 45, 5, "Bonus Numbers:", palette::Purple));
    EXPECT_TRUE(ShowsText(picture, 160, 5, c.bonus, palette::Blue));
    EXPECT_TRUE(ShowsText(picture, 230, 5, "Past 6 Weeks - 12 Draws", palette::DarkRed));
    EXPECT_TRUE(ShowsText(picture, 420, 5, "Number:", palette::Purple));
    EXPECT_TRUE(ShowsText(picture, 480, 5, RightAligned(c.number, 2), palette::Yellow));
    EXPECT_TRUE(ShowsText(picture, 510, 5, "Drawn:", palette::Purple));
    EXPECT_TRUE(ShowsText(picture, 558, 5, c.drawn, palette::Yellow));
    EXPECT_TRUE(ShowsText(picture, 590, 5, c.times, palette::Purple));
    const int end = 590 + TextWidth(c.times);
    EXPECT_FALSE(HasColourIn(picture, QRect(end, 5, 630 - end, TextHeight()), palette::Purple));
  }
}

}  // namespace
}  // namespace corvania
