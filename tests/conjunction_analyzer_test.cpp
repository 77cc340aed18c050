// The Conjunction Analyzer: counts of draws shared with the tested number on small fixture
// histories, the mouse selection, and the chart as drawn.
#include <utility>
#include <vector>

#include "bar_chart_test_support.h"
#include "screens/period/conjunction_stats.h"
#include "screens/text_format.h"
#include "test_support.h"

namespace corvania {
namespace {

using namespace bar_chart_testing;
using testing_support::Choose;
using testing_support::Click;
using testing_support::Press;
using testing_support::ProgramTest;

// Every row draws 1..6 and 7, except four rows that hold 10: row 100 (outside the last
// six weeks), rows 200 and 205 (10 a main number) and row 208 (10 the bonus number).
WorkTableRows TenSometimesTable() {
  WorkTableRows table = SameDrawTable();
  table[100] = Draw({10, 11, 12, 14, 15, 16}, 17);
  table[200] = Draw({10, 20, 30, 40, 41, 42}, 43);
  table[205] = Draw({1, 2, 10, 11, 12, 13}, 20);
  table[208] = Draw({3, 4, 5, 6, 8, 9}, 10);
  return table;
}

// In the last six weeks, 49 is drawn eight times, each time with six other numbers, and
// every other number comes with it exactly once (as a main number or as the bonus).
WorkTableRows EvenPartnersTable() {
  WorkTableRows table = SameDrawTable();
  for (int j = 0; j < 8; ++j) {
    table[197 + j] = Draw({6 * j + 1, 6 * j + 2, 6 * j + 3, 6 * j + 4, 6 * j + 5, 49}, 6 * j + 6);
  }
  return table;
}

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

struct ClickCase {
  int x, y;
  int selects;  // 0: the click is ignored
};
constexpr ClickCase kClicks[] = {
    {44, 200, 0}, {633, 200, 0}, {300, 30, 0},   {300, 393, 0}, {45, 200, 1},
    {56, 200, 1}, {57, 200, 2},  {632, 200, 49}, {620, 31, 48}, {621, 392, 49},
};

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

class ConjunctionAnalyzerTest : public ProgramTest {
 protected:
  AnalysisWindow* Open(const WorkTableRows& table) {
    LoadHistory(History(), ArchiveOf(table));
    OpenMain();
    return OpenScreen(ButtonId::ConjunctionAnalyses);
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
