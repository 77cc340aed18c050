// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the select-date calendar shows for the selected draw: its date texts, the page of
// its month with the selected day, and the numbers of the selected draw.

#include <array>
#include <cstddef>
#include <string>

#include "history/calendar.h"
#include "history/draw_store.h"

namespace corvania {

inline constexpr std::size_t kDateLineLength = 50;     // the centred date line
inline constexpr std::size_t kMonthTitleLength = 30;   // the centred month title
inline constexpr std::size_t kCaptionDateLength = 29;  // the date part of the caption
inline constexpr int kCalendarRows = 6;
inline constexpr int kCalendarColumns = 7;  // 1 Sunday .. 7 Saturday

// The number of days of month 1..12 in `year`; February has 29 in Gregorian leap years.
int MonthDays(int month, int year);

// `text` with one blank added on each side, repeatedly, until it is at least `width`
// characters long.
std::string CentredText(std::string text, std::size_t width);

// "Friday May  1, 1987" + blanks up to 29 characters + " (1 Draw)"; " (N Draws)" for
// every later draw, N being the number of draws up to and including `draw`.
std::string DateCaption(const std::string& dateText, int draw);

// Makes SelectedDateText and SelectedDateCaption describe draw DrawCursor.
void ShowSelectedDate(CalendarState& calendar);

// The date text centred in a line of at least 50 characters.
std::string DateLine(const std::string& dateText);
// "May  1987" centred in a line of at least 30 characters.
std::string MonthTitle(int month, int year);

// The day of the month in the cell at `row` 1..6, `column` 1..7 of a month whose first
// day stands in column `firstColumn`; outside 1..MonthDays for the blank cells.
constexpr int DayOfCell(int row, int column, int firstColumn) {
  return 7 * (row - 1) + column - firstColumn + 1;
}

struct DayCell {
  std::string text;  // the day in two characters, or two blanks
  bool selected = false;
};

// The month page of `date`: its title and the 6 x 7 day cells, rows outer, with the cell
// of date.day selected.
struct MonthPage {
  std::string title;
  std::array<std::array<DayCell, kCalendarColumns>, kCalendarRows> cells;  // [row-1][column-1]
  const DayCell& Cell(int row, int column) const { return cells[row - 1][column - 1]; }
};
MonthPage MonthPageOf(const DrawDate& date);

// The record shown under the date: the WorkTable row EntryRow on the entry calendar, else
// the DrawArchive record of DrawCursor.
const DrawRecord& SelectedDrawRecord(const DrawHistory& history, const CalendarState& calendar,
                                     CalendarKind kind);

}  // namespace corvania
