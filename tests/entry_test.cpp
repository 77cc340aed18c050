// Enter New Data: the rules of a click on the grid, the screen's picture and partial
// redraw, and the store of a saved draw into WorkTable, DrawArchive and DrawRing.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "screens/entry/entry_edit.h"
#include "shell/surface.h"
#include "tests/test_support.h"
#include "tests/user_data_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// Draw 822, the newest built-in draw.
constexpr DrawRecord kNewest{6, 14, 18, 20, 27, 48, 24};
constexpr DrawRecord kEmpty{};

// A client point inside the drawn cell of `number`.
QPoint CellCentre(int number) { return {41 * GridColumn(number) + 59, 39 * GridRow(number) + 158}; }

// ---------------------------------------------------------------------------------------
// Click rules

struct ClickCase {
  const char* what;
  DrawRecord before;
  int number;  // the number clicked (its cell centre)
  bool bonus;  // right button
  DrawRecord after;
  int removedFrame;
};

const ClickCase kClickCases[] = {
    {"left on a main number deselects it; the empty slot moves first",
     kNewest,
     14,
     false,
     {0, 6, 18, 20, 27, 48, 24},
     14},
    {"left on the lowest main number", kNewest, 6, false, {0, 14, 18, 20, 27, 48, 24}, 6},
    {"left fills the empty slot and sorts",
     {0, 6, 18, 20, 27, 48, 24},
     9,
     false,
     {6, 9, 18, 20, 27, 48, 24},
     0},
    {"left on a number above all others",
     {0, 6, 18, 20, 27, 48, 24},
     49,
     false,
     {6, 18, 20, 27, 48, 49, 24},
     0},
    {"left on a seventh number while six are selected", kNewest, 9, false, kNewest, 0},
    {"left on the bonus number", kNewest, 24, false, kNewest, 0},
    {"left on the first number of a new draw", kEmpty, 30, false, {0, 0, 0, 0, 0, 30, 0}, 0},
    {"left while only the bonus is chosen",
     {0, 0, 0, 0, 0, 0, 7},
     7,
     false,
     {0, 0, 0, 0, 0, 0, 7},
     0},
    {"right on a main number", kNewest, 18, true, kNewest, 0},
    {"right on another number moves the bonus", kNewest, 1, true, {6, 14, 18, 20, 27, 48, 1}, 24},
    {"right on the bonus number", kNewest, 24, true, kNewest, 0},
    {"right without a bonus yet", kEmpty, 49, true, {0, 0, 0, 0, 0, 0, 49}, 0},
    {"right on a number just deselected",
     {0, 6, 18, 20, 27, 48, 24},
     14,
     true,
     {0, 6, 18, 20, 27, 48, 14},
     24},
};

TEST(EntryClick, AppliesTheRulesOfTheGrid) {
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.what);
    EntryEditState entry;
    entry.EditBuffer = c.before;
    const QPoint at = CellCentre(c.number);
    entry.EntryClickX = static_cast<std::int16_t>(at.x());
    entry.EntryClickY = static_cast<std::int16_t>(at.y());
    entry.EntryClickIsBonus = c.bonus;
    EXPECT_EQ(ApplyEntryClick(entry), c.removedFrame);
    EXPECT_EQ(entry.EditBuffer, c.after);
    EXPECT_EQ(entry.EditBufferValid, std::count(c.after.begin(), c.after.end(), 0) == 0);
  }
}

TEST(EntryClick, RightClickIsUsedUpAndLeftClickIsNot) {
  EntryEditState entry;
  entry.EditBuffer = kNewest;
  entry.EntryClickX = static_cast<std::int16_t>(CellCentre(1).x());
  entry.EntryClickY = static_cast<std::int16_t>(CellCentre(1).y());
  entry.EntryClickIsBonus = true;
  ApplyEntryClick(entry);
  EXPECT_EQ(entry.EntryClickX, -1);
  EXPECT_EQ(entry.EntryClickY, -1);
  // A second refresh applies nothing.
  entry.EntryClickIsBonus = false;
  ApplyEntryClick(entry);
  EXPECT_EQ(entry.EditBuffer, (DrawRecord{6, 14, 18, 20, 27, 48, 1}));
}

struct BandCase {
  int x, y;
  bool counts;
  int number;  // the number of the band, when the click counts
};

// The click area and the bands: 41 pixels wide from x = 38, 39 high from y = 140.
const BandCase kBandCases[] = {
    {42, 160, false, 0},  {43, 160, true, 1},   {78, 160, true, 1},  {79, 160, true, 8},
    {323, 160, true, 43}, {324, 160, false, 0}, {60, 142, false, 0}, {60, 143, true, 1},
    {60, 178, true, 1},   {60, 179, true, 2},   {60, 410, true, 7},  {60, 411, false, 0},
    {323, 410, true, 49}, {43, 143, true, 1},   {200, 30, false, 0}, {500, 200, false, 0},
};

TEST(EntryClick, ClickAreaAndBands) {
  for (const BandCase& c : kBandCases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
    EXPECT_EQ(ClickCounts(c.x, c.y), c.counts);
    if (c.counts) {
      EXPECT_EQ(NumberAtClick(c.x, c.y), c.number);
    }
  }
  // The paint's refresh uses x = 1000, a used-up click -1,-1: neither falls on a number.
  EXPECT_EQ(NumberAtClick(1000, 200), 0);
  EXPECT_EQ(NumberAtClick(-1, -1), 0);
}

// ---------------------------------------------------------------------------------------
// The screen

class EntryScreenTest : public ProgramTest {
 protected:
  // Opens Enter New Data over the Enter/Change calendar, `aheadSteps` presses of
  // "1 Draw Ahead" after the newest draw.
  AnalysisWindow* OpenEntry(int aheadSteps = 0) {
    AnalysisWindow* select = OpenScreen(ButtonId::EnterOrChangeData);
    for (int i = 0; i < aheadSteps; ++i) Click(select, ButtonId::OneDrawAhead);
    Click(select, ButtonId::OpenSecondLevel);
    AnalysisWindow* entry = AnalysisWindow::SecondLevel();
    if (entry != nullptr) entry->UpdateWindow();
    return entry;
  }

  static Rgb FrameColour(AnalysisWindow* window, int number) {
    // The left edge of the selection frame, half-way down.
    return PixelAt(window->Picture(), 41 * GridColumn(number) + 47, 39 * GridRow(number) + 159);
  }

  static int CountInMessage(AnalysisWindow* window, Rgb colour) {
    int count = 0;
    for (int y = 114; y < 114 + TextHeight(); ++y) {
      for (int x = 62; x < 345; ++x) count += PixelAt(window->Picture(), x, y) == colour;
    }
    return count;
  }

  static void PressAt(AnalysisWindow* window, Qt::MouseButton button, int number) {
    const QPoint at = CellCentre(number);
    Press(window, button, at.x(), at.y());
  }
};

TEST_F(EntryScreenTest, OpensOnTheNewestDrawWithItsFramesAndValid) {
  AnalysisWindow* entry = OpenEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Shared().WindowState, Screen::EnterNewData);
  EXPECT_EQ(EntryEdit().EditBuffer, kNewest);
  EXPECT_TRUE(EntryEdit().EditBufferValid);
  for (int n = 1; n <= 49; ++n) {
    SCOPED_TRACE(n);
    const bool main = std::find(kNewest.begin(), kNewest.begin() + 6, n) != kNewest.begin() + 6;
    const Rgb expected = main ? palette::Red : n == 24 ? palette::Magenta : palette::LightGrey;
    EXPECT_EQ(FrameColour(entry, n), expected);
  }
  EXPECT_GT(CountInMessage(entry, palette::Blue), 0);
  EXPECT_EQ(CountInMessage(entry, palette::Red), 0);
  // The frame, a value box, a grid cell.
  EXPECT_EQ(PixelAt(entry->Picture(), 1, 200), palette::Red);
  EXPECT_EQ(PixelAt(entry->Picture(), 41, 85), palette::Red);
  EXPECT_EQ(PixelAt(entry->Picture(), 287, 85), palette::Magenta);
  EXPECT_EQ(PixelAt(entry->Picture(), 41, 160), palette::DarkBlue);
}

TEST_F(EntryScreenTest, TheNextDrawOpensEmptyAndInvalid) {
  AnalysisWindow* entry = OpenEntry(1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Calendar().EntryRow, kNextDrawRow);
  EXPECT_EQ(EntryEdit().EditBuffer, kEmpty);
  EXPECT_FALSE(EntryEdit().EditBufferValid);
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(FrameColour(entry, n), palette::LightGrey) << n;
  EXPECT_GT(CountInMessage(entry, palette::Red), 0);
  EXPECT_EQ(CountInMessage(entry, palette::Blue), 0);
}

TEST_F(EntryScreenTest, ClicksRedrawOnlyWhatChanges) {
  AnalysisWindow* entry = OpenEntry();
  ASSERT_NE(entry, nullptr);
  const int paints = entry->PaintCount();

  PressAt(entry, Qt::LeftButton, 14);  // deselect
  EXPECT_EQ(FrameColour(entry, 14), palette::LightGrey);
  EXPECT_GT(CountInMessage(entry, palette::Red), 0);
  EXPECT_EQ(CountInMessage(entry, palette::Blue), 0) << "no piece of the VALID message stays";

  PressAt(entry, Qt::LeftButton, 9);  // select into the empty slot
  EXPECT_EQ(FrameColour(entry, 9), palette::Red);
  EXPECT_EQ(EntryEdit().EditBuffer, (DrawRecord{6, 9, 18, 20, 27, 48, 24}));
  EXPECT_GT(CountInMessage(entry, palette::Blue), 0);
  EXPECT_EQ(CountInMessage(entry, palette::Red), 0);

  PressAt(entry, Qt::RightButton, 40);  // the bonus moves
  EXPECT_EQ(FrameColour(entry, 24), palette::LightGrey);
  EXPECT_EQ(FrameColour(entry, 40), palette::Magenta);

  EXPECT_EQ(entry->PaintCount(), paints) << "a click must not repaint the whole screen";
  // A repaint shows the edited draw, not the stored one.
  entry->InvalidateAll();
  entry->UpdateWindow();
  EXPECT_EQ(EntryEdit().EditBuffer, (DrawRecord{6, 9, 18, 20, 27, 48, 40}));
  EXPECT_EQ(FrameColour(entry, 14), palette::LightGrey);
  EXPECT_EQ(FrameColour(entry, 40), palette::Magenta);
}

TEST_F(EntryScreenTest, ClicksOutsideTheAreaAreIgnored) {
  AnalysisWindow* entry = OpenEntry();
  ASSERT_NE(entry, nullptr);
  for (const BandCase& c : kBandCases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
    EntryEdit().EditBuffer = {0, 6, 18, 20, 27, 47, 24};
    Press(entry, Qt::LeftButton, c.x, c.y);
    DrawRecord expected{0, 6, 18, 20, 27, 47, 24};
    if (c.counts) {
      expected[0] = static_cast<std::uint8_t>(c.number);
      std::sort(expected.begin(), expected.begin() + 6);
    }
    EXPECT_EQ(EntryEdit().EditBuffer, expected);
  }
}

TEST_F(EntryScreenTest, SaveDoesNothingWhileInvalid) {
  ScopedDataHome home;
  AnalysisWindow* entry = OpenEntry(1);
  ASSERT_NE(entry, nullptr);
  PressAt(entry, Qt::RightButton, 3);
  Click(entry, ButtonId::SaveNewData);
  EXPECT_EQ(AnalysisWindow::SecondLevel(), entry);
  EXPECT_EQ(Shared().WindowState, Screen::EnterNewData);
  EXPECT_EQ(History().TotalDraws, 823);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(QDir(home.Path()).exists("corvania/draws.csv"));
}

TEST_F(EntryScreenTest, ExitWithoutSavingDropsTheEdit) {
  AnalysisWindow* entry = OpenEntry();
  ASSERT_NE(entry, nullptr);
  PressAt(entry, Qt::LeftButton, 14);
  PressAt(entry, Qt::LeftButton, 15);
  Click(entry, ButtonId::ExitSecondLevel);
  EXPECT_EQ(Shared().WindowState, Screen::EnterDataSelectDate);
  EXPECT_EQ(History().WorkTable[208], kNewest);
  EXPECT_EQ(History().DrawArchive[822], kNewest);
}

// ---------------------------------------------------------------------------------------
// Storing a draw in the tables

std::vector<DrawRecord> BuiltinDraws(std::size_t count) {
  const std::vector<DrawRecord> builtin = BuiltinArchive();
  std::vector<DrawRecord> archive;
  while (archive.size() < count) {
    archive.push_back(builtin[archive.size() % builtin.size()]);
  }
  return archive;
}

// The history that LoadHistory builds from `archive`: the tables a store must match.
DrawHistory Loaded(std::vector<DrawRecord> archive) {
  DrawHistory history;
  LoadHistory(history, std::move(archive));
  return history;
}

void ExpectSameTables(const DrawHistory& actual, const DrawHistory& expected) {
  EXPECT_EQ(actual.TotalDraws, expected.TotalDraws);
  EXPECT_EQ(actual.NewestIndex(), expected.NewestIndex());
  EXPECT_EQ(actual.WrapCount(), expected.WrapCount());
  EXPECT_TRUE(actual.DrawArchive == expected.DrawArchive);
  EXPECT_TRUE(actual.DrawRing == expected.DrawRing);
  EXPECT_TRUE(actual.WorkTable == expected.WorkTable);
}

struct StoreCase {
  const char* what;
  std::size_t draws;  // size of the history before
  int row;
  int draw;  // the draw number the row stands for
  int newestIndexAfter;
  int wrapCountAfter;
};

const StoreCase kStoreCases[] = {
    {"row 1, the oldest of the 208", 823, 1, 615, 199, 3},
    {"row 208, the newest", 823, 208, 822, 199, 3},
    {"row 209 appends the next draw", 823, 209, 823, 200, 3},
    {"row 1 when the ring's newest record is 208", 832, 1, 624, 208, 3},
    {"row 208 when the ring's newest record is 208", 832, 208, 831, 208, 3},
    {"row 209 wraps the ring and WrapCount grows", 832, 209, 832, 1, 4},
};

TEST(StoreDraw, ReplacesOrAppendsInAllThreeTables) {
  constexpr DrawRecord kStored{3, 11, 19, 33, 40, 45, 2};
  for (const StoreCase& c : kStoreCases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawRecord> archive = BuiltinDraws(c.draws);
    DrawHistory history = Loaded(archive);
    ASSERT_EQ(DrawNumberOfRow(history, c.row), c.draw);

    ASSERT_EQ(StoreDraw(history, c.row, kStored), StoreResult::Stored);

    if (c.row == kNextDrawRow) {
      archive.push_back(kStored);
    } else {
      archive[static_cast<std::size_t>(c.draw)] = kStored;
    }
    ExpectSameTables(history, Loaded(archive));
    EXPECT_EQ(history.NewestIndex(), c.newestIndexAfter);
    EXPECT_EQ(history.WrapCount(), c.wrapCountAfter);
    const int storedRow = c.row == kNextDrawRow ? kRingSize : c.row;
    EXPECT_EQ(history.WorkTable[storedRow], kStored);
    EXPECT_EQ(history.WorkTable[kNextDrawRow], kEmpty);
  }
}

TEST(StoreDraw, RefusesAndLeavesTheHistoryAsItWas) {
  constexpr DrawRecord kStored{3, 11, 19, 33, 40, 45, 2};
  struct Refusal {
    const char* what;
    std::size_t draws;
    int row;
    DrawRecord record;
    StoreResult result;
  };
  const Refusal refusals[] = {
      {"a main slot empty", 823, 208, {0, 11, 19, 33, 40, 45, 2}, StoreResult::NotACompleteDraw},
      {"no bonus", 823, 209, {3, 11, 19, 33, 40, 45, 0}, StoreResult::NotACompleteDraw},
      {"row 0", 823, 0, kStored, StoreResult::NoSuchRow},
      {"row 210", 823, 210, kStored, StoreResult::NoSuchRow},
      {"the history is full", kMaxTotalDraws, 209, kStored, StoreResult::HistoryFull},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    DrawHistory history = Loaded(BuiltinDraws(r.draws));
    const DrawHistory before = history;
    EXPECT_EQ(StoreDraw(history, r.row, r.record), r.result);
    ExpectSameTables(history, before);
  }
}

TEST(StoreDraw, AFullHistoryStillTakesCorrections) {
  DrawHistory history = Loaded(BuiltinDraws(kMaxTotalDraws));
  ASSERT_EQ(history.TotalDraws, kMaxTotalDraws);
  // The next draw would be draw 32767, whose date the calendar still shows truly.
  EXPECT_EQ(DrawNumberOfRow(history, kNextDrawRow), kMaxTotalDraws);
  EXPECT_EQ(StoreDraw(history, 208, kNewest), StoreResult::Stored);
  EXPECT_EQ(history.DrawArchive.back(), kNewest);
}

}  // namespace
}  // namespace corvania
