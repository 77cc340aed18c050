// The Skipping Habit Table: skip counts on small hand-made histories, and the screen's
// table, labels and partial redraw on the built-in history.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "history/draw_store.h"
#include "screens/period/skipping_stats.h"
#include "screens/text_format.h"
#include "shell/surface.h"
#include "tests/picture_text.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------------------------------
// Counting

constexpr int kTested = 20;
constexpr DrawRecord kWithout{1, 2, 3, 4, 5, 6, 7};
constexpr DrawRecord kAsMain{1, 2, 3, 4, 5, kTested, 7};
constexpr DrawRecord kAsBonus{1, 2, 3, 4, 5, 6, kTested};
constexpr DrawRecord kUnrecorded{};

// `size` draws without the tested number; the newest is index size - 1.
std::vector<DrawRecord> Quiet(int size = 300) { return std::vector<DrawRecord>(size, kWithout); }

std::vector<DrawRecord> DrawnAt(std::initializer_list<int> indices, int size = 300) {
  std::vector<DrawRecord> archive = Quiet(size);
  for (int i : indices) archive[i] = kAsMain;
  return archive;
}

// The expected table: cell -> count, every other cell 0.
SkipCounts Cells(std::initializer_list<std::pair<int, int>> cells) {
  SkipCounts counts{};
  for (const auto& [cell, count] : cells) counts[cell] = static_cast<std::int16_t>(count);
  return counts;
}

struct CountCase {
  const char* what;
  std::vector<DrawRecord> archive;
  int period;
  SkipCounts expected;
};

// 300 draws, newest index 299; period 5 counts the drawings at 288..299, period 3 at
// 248..299, period 1 at 92..299.
std::vector<CountCase> CountCases() {
  return {
      {"successive drawings have skip 0; the running skip follows", DrawnAt({0, 295, 296}), 5,
       Cells({{99, 1}, {0, 1}, {3, 1}})},
      {"a drawing inside the window measures its skip from one before the window",
       DrawnAt({0, 280, 292}), 5, Cells({{11, 1}, {7, 1}})},
      {"the running skip counts although the latest drawing is before the window",
       DrawnAt({0, 259}), 5, Cells({{40, 1}})},
      {"a number drawn in the newest draw has no running skip", DrawnAt({0, 290, 299}), 5,
       Cells({{99, 1}, {8, 1}})},
      {"a number never drawn has the whole history as its running skip", Quiet(), 3,
       Cells({{99, 1}})},
      {"skips of 98 and 99 draws: the last cell holds 99 and more", DrawnAt({0, 100, 199, 299}), 1,
       Cells({{99, 2}, {98, 1}})},
      {"an unrecorded draw is a draw in which the number was skipped",
       [] {
         std::vector<DrawRecord> archive = DrawnAt({290, 295});
         for (int i = 291; i < 295; ++i) archive[i] = kUnrecorded;
         return archive;
       }(),
       5, Cells({{99, 1}, {4, 2}})},
      {"period 6 leaves out the first draw but measures later skips from it", DrawnAt({0, 1, 5}), 6,
       Cells({{0, 1}, {3, 1}, {99, 1}})},
  };
}

TEST(SkipCounting, HandWorkedHistories) {
  for (const CountCase& c : CountCases()) {
    EXPECT_EQ(CountSkips(c.archive, kTested, 7, c.period), c.expected) << c.what;
  }
}

// A drawing just inside each period's window is counted, one just outside is not.
TEST(SkipCounting, EachPeriodWindowStartsAfterTheNewestMinusItsLength) {
  struct WindowCase {
    int period;
    int length;
  };
  constexpr WindowCase kWindows[] = {{1, 208}, {2, 104}, {3, 52}, {4, 26}, {5, 12}, {6, 299}};
  constexpr int kNewest = 299;
  for (const auto [period, length] : kWindows) {
    const int outside = kNewest - length;
    // The drawing at `outside` is left out; the one after it has skip 0; the running skip
    // is the rest of the window.
    const int running = length - 1;
    EXPECT_EQ(CountSkips(DrawnAt({outside, outside + 1}), kTested, 7, period),
              Cells({{0, 1}, {std::min(running, 99), 1}}))
        << "period " << period;
  }
}

TEST(SkipCounting, BonusModeDecidesWhetherTheBonusIsADrawing) {
  std::vector<DrawRecord> archive = DrawnAt({0, 297});
  archive[295] = kAsBonus;
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{99, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(CountSkips(archive, kTested, 6, 5), Cells({{99, 1}, {2, 1}}));
}

TEST(SkipCounting, WindowsEndAtTheNewestDrawOfAGrownHistory) {
  std::vector<DrawRecord> archive = DrawnAt({0, 288});
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{99, 1}, {11, 1}}));
  archive.push_back(kWithout);  // a new draw moves every window one draw on
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{12, 1}}));
  archive.push_back(kAsMain);
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{12, 1}}));
  EXPECT_EQ(CountSkips(archive, kTested, 7, 6), Cells({{99, 1}, {12, 1}}));
}

// ---------------------------------------------------------------------------------------
// The screen

// Whether every pixel of `area` is light grey.
bool IsBlank(const QImage& picture, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (PixelAt(picture, x, y) != palette::LightGrey) return false;
    }
  }
  return true;
}

// Inside the lines around cell (r, c), clear of the thick lines round the table.
QRect CellArea(int r, int c) {
  return QRect(QPoint(141 + 40 * c, 65 + 30 * r), QPoint(176 + 40 * c, 88 + 30 * r));
}

class SkippingScreenTest : public ProgramTest {
 protected:
  AnalysisWindow* Open() {
    AnalysisWindow* screen = OpenScreen(ButtonId::SkippingHabitTable);
    EXPECT_NE(screen, nullptr);
    return screen;
  }

  // Every cell shows the count of the current settings, or nothing.
  static void ExpectTableShowsCurrentCounts(const QImage& picture) {
    const SharedSettings& s = Shared();
    const SkipCounts counts =
        CountSkips(History().DrawArchive, s.TestedNumber, s.BonusMode, s.TimePeriod);
    for (int r = 0; r < 10; ++r) {
      for (int c = 0; c < 10; ++c) {
        const int count = counts[10 * r + c];
        if (count > 0) {
          EXPECT_TRUE(ShowsText(picture, 147 + 40 * c, 70 + 30 * r, RightAligned(count, 3),
                                palette::Purple))
              << "cell " << r << "," << c;
        } else {
          EXPECT_TRUE(IsBlank(picture, CellArea(r, c))) << "cell " << r << "," << c;
        }
      }
    }
  }
};

TEST_F(SkippingScreenTest, StaticLayerPixels) {
  const QImage& picture = Open()->Picture();
  EXPECT_EQ(PixelAt(picture, 1, 1), palette::Red);       // the outline frame
  EXPECT_EQ(PixelAt(picture, 98, 200), palette::Red);    // the heading column's border
  EXPECT_EQ(PixelAt(picture, 320, 122), palette::Blue);  // the line between rows 1 and 2
  EXPECT_EQ(PixelAt(picture, 320, 123), palette::Blue);
  EXPECT_EQ(PixelAt(picture, 320, 124), palette::LightGrey);
  EXPECT_TRUE(ShowsText(picture, 111, 130, "20", palette::Black));
  EXPECT_TRUE(ShowsText(picture, 500, 7, "Tested Number:", palette::DarkBlue));
}

TEST_F(SkippingScreenTest, OpensOnPeriodOneWithItsLabelAndCounts) {
  Shared().TestedNumber = 7;
  const QImage& picture = Open()->Picture();
  EXPECT_TRUE(ShowsText(picture, 240, 7, "  Past 2 Years - 208 Draws   ", palette::Blue));
  EXPECT_TRUE(ShowsText(picture, 610, 7, " 7  ", palette::Yellow));
  EXPECT_TRUE(ShowsText(picture, 350, 372, "Included ", palette::Yellow));
  ExpectTableShowsCurrentCounts(picture);
}

TEST_F(SkippingScreenTest, PeriodSixShowsTheDrawCountAndLeavingItWipesIt) {
  AnalysisWindow* screen = Open();
  ASSERT_TRUE(Choose(screen, Command::SinceFirstDraw));
  EXPECT_TRUE(ShowsText(screen->Picture(), 200, 7, "823", palette::Yellow));
  EXPECT_TRUE(ShowsText(screen->Picture(), 240, 7, "  Draws since May 1, 1987", palette::Blue));
  ASSERT_TRUE(Choose(screen, Command::PastTwoYears));
  EXPECT_TRUE(IsBlank(screen->Picture(), QRect(200, 7, TextWidth("823"), TextHeight())));
}

TEST_F(SkippingScreenTest, PeriodSixCountsTheDrawsOfAGrownHistory) {
  std::vector<DrawRecord> archive = BuiltinArchive();
  archive.push_back({3, 11, 19, 27, 35, 43, 8});
  LoadHistory(History(), archive);
  OpenMain();
  AnalysisWindow* screen = Open();
  ASSERT_TRUE(Choose(screen, Command::SinceFirstDraw));
  EXPECT_TRUE(ShowsText(screen->Picture(), 200, 7, "824", palette::Yellow));
}

// Each setting change recounts and rewrites the table in place, with no paint cycle, and
// a change to a table with fewer counts leaves nothing of the former ones.
TEST_F(SkippingScreenTest, SettingChangesRedrawOnlyTheTable) {
  AnalysisWindow* screen = Open();
  const int paints = screen->PaintCount();
  const Control kSteps[] = {
      Command::SinceFirstDraw, Command::PastSixWeeks,   ButtonId::NumberUp,
      Command::SinceFirstDraw, ButtonId::BonusExcluded, Command::PastThreeMonths,
      ButtonId::NumberDown,    TestNumberCommand(49),   ButtonId::BonusIncluded,
      Command::PastYear,       TestNumberCommand(6)};
  for (const Control& step : kSteps) {
    Use(screen, step);
    screen->UpdateWindow();
    SCOPED_TRACE(testing::Message() << step);
    ExpectTableShowsCurrentCounts(screen->Picture());
    EXPECT_TRUE(ShowsText(screen->Picture(), 610, 7, RightAligned(Shared().TestedNumber, 2) + "  ",
                          palette::Yellow));
  }
  EXPECT_EQ(Shared().TestedNumber, 6);
  EXPECT_EQ(screen->PaintCount(), paints);
}

TEST_F(SkippingScreenTest, LabelsOfDifferentLengthsLeaveNothingOfEachOther) {
  AnalysisWindow* screen = Open();
  ASSERT_TRUE(Choose(screen, Command::PastYear));        // the longest label
  ASSERT_TRUE(Choose(screen, Command::SinceFirstDraw));  // the shortest
  const int end = 240 + TextWidth("  Draws since May 1, 1987");
  EXPECT_TRUE(IsBlank(screen->Picture(), QRect(QPoint(end, 7), QPoint(495, 7 + TextHeight() - 1))));
}

}  // namespace
}  // namespace corvania
