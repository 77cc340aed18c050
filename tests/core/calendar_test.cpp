// SPDX-License-Identifier: GPL-3.0-or-later
// The select-date calendar: navigation, the date texts, the month page and the record of
// the selected draw.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "history/calendar.h"
#include "history/calendar_view.h"
#include "history/draw_store.h"
#include "history/navigation.h"

namespace corvania {
namespace {

// ---------------------------------------------------------------------------------------
// Navigation tables

struct CursorCase {
  int limit;
  int from;
  CalendarStep step;
  int to;
};

std::string Describe(CalendarStep step) {
  switch (step.to) {
    case CalendarStep::To::First: return "to the first draw";
    case CalendarStep::To::Last: return "to the last draw";
    case CalendarStep::To::Draws: return "by " + std::to_string(step.draws);
  }
  return {};
}

// The archive calendar: DrawCursor within 0..CursorLimit-1.
constexpr CursorCase kCursorCases[] = {
    {823, 0, StepBy(-1), 0},
    {823, 5, StepBy(-1), 4},
    {823, 822, StepBy(1), 822},
    {823, 821, StepBy(1), 822},
    {823, 0, StepBy(1), 1},
    {823, 5, StepBy(-8), 0},
    {823, 7, StepBy(-8), 0},
    {823, 8, StepBy(-8), 0},
    {823, 9, StepBy(-8), 1},
    {823, 815, StepBy(8), 822},
    {823, 814, StepBy(8), 822},
    {823, 813, StepBy(8), 821},
    {823, 0, StepBy(8), 8},
    {823, 400, kStepToFirst, 0},
    {823, 400, kStepToLast, 822},
    {823, 99, StepBy(-100), 0},
    {823, 150, StepBy(-100), 50},
    {823, 100, StepBy(-100), 0},
    {823, 199, StepBy(-200), 0},
    {823, 201, StepBy(-200), 1},
    {823, 822, StepBy(-500), 322},
    {823, 822, StepBy(-1000), 0},
    {823, 700, StepBy(-1000), 0},
    {823, 722, StepBy(100), 822},
    {823, 721, StepBy(100), 821},
    {823, 0, StepBy(100), 100},
    {823, 622, StepBy(200), 822},
    {823, 621, StepBy(200), 821},
    {823, 322, StepBy(500), 822},
    {823, 0, StepBy(500), 500},
    {823, 0, StepBy(1000), 822},
    {823, 500, StepBy(1000), 822},
    // A longer history moves the upper end with it.
    {1000, 995, StepBy(8), 999},
    {1000, 899, StepBy(100), 999},
    {1000, 898, StepBy(100), 998},
    {1000, 0, kStepToLast, 999},
    {1000, 998, StepBy(1), 999},
    {1000, 999, StepBy(1), 999},
};

CalendarState CalendarAt(int cursor, int limit, int row, int total) {
  CalendarState calendar;
  calendar.DrawCursor = static_cast<std::int16_t>(cursor);
  calendar.CursorLimit = static_cast<std::int16_t>(limit);
  calendar.EntryRow = static_cast<std::int16_t>(row);
  calendar.EntryTotal = static_cast<std::int16_t>(total);
  return calendar;
}

TEST(MoveCalendar, ArchiveCalendarClampsAtBothEnds) {
  for (const CursorCase& c : kCursorCases) {
    CalendarState calendar = CalendarAt(c.from, c.limit, 0, 0);
    EXPECT_TRUE(MoveCalendar(calendar, CalendarKind::Archive, c.step));
    EXPECT_EQ(calendar.DrawCursor, c.to)
        << "limit " << c.limit << ", from " << c.from << " " << Describe(c.step);
  }
}

struct EntryCase {
  int total;
  int fromRow;
  CalendarStep step;
  int toRow;
};

// The entry calendar: EntryRow within 1..209, DrawCursor = EntryTotal - 209 + EntryRow.
constexpr EntryCase kEntryCases[] = {
    {823, 208, StepBy(-1), 207}, {823, 2, StepBy(-1), 1},      {823, 1, StepBy(-1), 1},
    {823, 208, StepBy(1), 209},  {823, 209, StepBy(1), 209},   {823, 5, StepBy(-8), 1},
    {823, 8, StepBy(-8), 1},     {823, 9, StepBy(-8), 1},      {823, 10, StepBy(-8), 2},
    {823, 200, StepBy(8), 208},  {823, 201, StepBy(8), 209},   {823, 202, StepBy(8), 209},
    {823, 1, StepBy(8), 9},      {823, 209, kStepToLast, 208}, {823, 1, kStepToLast, 208},
    {1000, 208, StepBy(1), 209}, {1000, 5, StepBy(-8), 1},
};

TEST(MoveCalendar, EntryCalendarReachesRow1AndRow209) {
  for (const EntryCase& c : kEntryCases) {
    CalendarState calendar = CalendarAt(c.total - 209 + c.fromRow, 0, c.fromRow, c.total);
    EXPECT_TRUE(MoveCalendar(calendar, CalendarKind::Entry, c.step));
    SCOPED_TRACE(testing::Message()
                 << "total " << c.total << ", row " << c.fromRow << " " << Describe(c.step));
    EXPECT_EQ(calendar.EntryRow, c.toRow);
    EXPECT_EQ(calendar.DrawCursor, c.total - 209 + c.toRow);
  }
  // The ends in draws: row 1 is draw 615, row 209 the next draw, 823.
  CalendarState calendar = CalendarAt(619, 0, 5, 823);
  MoveCalendar(calendar, CalendarKind::Entry, StepBy(-8));
  EXPECT_EQ(calendar.DrawCursor, 615);
  MoveCalendar(calendar, CalendarKind::Entry, kStepToLast);
  MoveCalendar(calendar, CalendarKind::Entry, StepBy(1));
  EXPECT_EQ(calendar.DrawCursor, 823);
}

TEST(MoveCalendar, TheEntryCalendarHasNoFirstDraw) {
  CalendarState calendar = CalendarAt(700, 823, 85, 823);
  EXPECT_FALSE(MoveCalendar(calendar, CalendarKind::Entry, kStepToFirst));
  EXPECT_EQ(calendar.DrawCursor, 700);
  EXPECT_EQ(calendar.EntryRow, 85);
}

// ---------------------------------------------------------------------------------------
// Date texts

TEST(CalendarTexts, SelectedDateTextAndCaption) {
  struct Case {
    int draw;
    const char* text;
    std::string caption;
  };
  const Case cases[] = {
      {0, "Friday May  1, 1987", "Friday May  1, 1987" + std::string(10, ' ') + " (1 Draw)"},
      {1, "Friday May  8, 1987", "Friday May  8, 1987" + std::string(10, ' ') + " (2 Draws)"},
      {123, "Friday September  8, 1989",
       "Friday September  8, 1989" + std::string(4, ' ') + " (124 Draws)"},
      {204, "Tuesday March 26, 1991",
       "Tuesday March 26, 1991" + std::string(7, ' ') + " (205 Draws)"},
      {822, "Tuesday February 25, 1997",
       "Tuesday February 25, 1997" + std::string(4, ' ') + " (823 Draws)"},
  };
  for (const Case& c : cases) {
    CalendarState calendar;
    calendar.DrawCursor = static_cast<std::int16_t>(c.draw);
    ShowSelectedDate(calendar);
    EXPECT_EQ(calendar.SelectedDateText, c.text);
    EXPECT_EQ(calendar.SelectedDateCaption, c.caption);
  }
}

TEST(CalendarTexts, DateLineAndMonthTitleAreCentredWithBlanks) {
  const std::string blanks16(16, ' ');
  EXPECT_EQ(DateLine("Friday May  1, 1987"), blanks16 + "Friday May  1, 1987" + blanks16);
  // 26 characters reach exactly 50.
  EXPECT_EQ(DateLine("Tuesday September 10, 1991"),
            std::string(12, ' ') + "Tuesday September 10, 1991" + std::string(12, ' '));
  EXPECT_EQ(DateLine("Tuesday February 25, 1997").size(), 51u);
  EXPECT_EQ(MonthTitle(5, 1987), std::string(11, ' ') + "May  1987" + std::string(11, ' '));
  EXPECT_EQ(MonthTitle(6, 1990), std::string(10, ' ') + "June  1990" + std::string(10, ' '));
  EXPECT_EQ(CentredText(std::string(60, 'x'), 50), std::string(60, 'x'));
}

// ---------------------------------------------------------------------------------------
// Month pages

TEST(MonthPage, CellsHoldTheDaysInOrderFromTheFirstDaysColumn) {
  struct Case {
    DrawDate date;
    int firstColumn;
    int days;
    int lastRow, lastColumn;  // where the last day stands
  };
  const Case cases[] = {
      {{5, 1, 5, 1987}, 6, 31, 6, 1},   // May 1987 starts on a Friday
      {{6, 7, 8, 1987}, 7, 31, 6, 2},   // August 1987 fills all six rows
      {{2, 16, 2, 1988}, 2, 29, 5, 2},  // a leap February
      {{5, 17, 2, 1989}, 4, 28, 5, 3}, {{2, 29, 2, 2000}, 3, 29, 5, 3},
      {{5, 19, 2, 2100}, 2, 28, 5, 1},  // no leap day in 2100
      {{2, 25, 2, 1997}, 7, 28, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.month << "/" << c.date.year);
    EXPECT_EQ(MonthDays(c.date.month, c.date.year), c.days);
    const MonthPage page = MonthPageOf(c.date);
    EXPECT_EQ(page.Cell(1, c.firstColumn).text, " 1");
    if (c.firstColumn > 1) {
      EXPECT_EQ(page.Cell(1, c.firstColumn - 1).text, "  ");
    }
    EXPECT_EQ(page.Cell(c.lastRow, c.lastColumn).text, std::to_string(c.days));

    // Reading the cells row by row: blanks, the days 1..days, blanks; one cell selected.
    std::vector<std::string> shown;
    int selected = 0;
    for (int r = 1; r <= kCalendarRows; ++r) {
      for (int col = 1; col <= kCalendarColumns; ++col) {
        const DayCell& cell = page.Cell(r, col);
        if (cell.text != "  ") shown.push_back(cell.text);
        if (cell.selected) {
          ++selected;
          EXPECT_EQ(std::stoi(cell.text), c.date.day);
        }
      }
    }
    ASSERT_EQ(static_cast<int>(shown.size()), c.days);
    for (int day = 1; day <= c.days; ++day) {
      EXPECT_EQ(shown[day - 1], (day < 10 ? " " : "") + std::to_string(day));
    }
    EXPECT_EQ(selected, 1);
  }
}

TEST(SelectedDrawRecord, EntryCalendarReadsTheWorkTableOthersTheArchive) {
  DrawHistory history;
  LoadHistory(history, BuiltinArchive());
  struct Case {
    CalendarKind kind;
    int cursor;
    int row;
    DrawRecord shown;
  };
  constexpr CalendarKind kArchive = CalendarKind::Archive, kEntry = CalendarKind::Entry;
  const Case cases[] = {
      {kArchive, 822, 0, {6, 14, 18, 20, 27, 48, 24}},
      {kArchive, 0, 0, {2, 12, 14, 25, 26, 46, 41}},
      {kArchive, 123, 0, {}},  // an unrecorded draw
      {kEntry, 822, 208, {6, 14, 18, 20, 27, 48, 24}},
      {kEntry, 823, 209, {}},  // the next draw
      {kEntry, 0, 1, history.DrawArchive[615]},
  };
  for (const Case& c : cases) {
    const CalendarState calendar = CalendarAt(c.cursor, 823, c.row, 823);
    EXPECT_EQ(SelectedDrawRecord(history, calendar, c.kind), c.shown)
        << "cursor " << c.cursor << ", row " << c.row;
  }
}

}  // namespace
}  // namespace corvania
