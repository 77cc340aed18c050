// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/calendar_view.h"

#include "history/text_format.h"

namespace corvania {
namespace {

// Prepares what the select-date screens show: date captions, the month title and the grid of day
// cells, all returned or stored as data with no drawing. ShowSelectedDate derives both stored
// texts from DrawCursor, so it has to run again after the cursor moves. MonthPageOf builds a whole
// page from a single date.
constexpr std::array<int, 13> kDaysOfMonth{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int MonthDays(int month, int year) {
  // Index 0 of the table is a filler so that months 1 to 12 index it directly. 2000 is a leap
  // year, 2100 is not.
  return month == 2 && IsLeapYear(year) ? 29 : kDaysOfMonth.at(month);
}

// Each pass adds a space on both sides, so the result can be one longer than width: 5 characters
// centred in 8 become 9. Longer text is returned uncut.
std::string CentredText(std::string text, std::size_t width) {
  while (text.size() < width) text = ' ' + text + ' ';
  return text;
}

std::string DateCaption(const std::string& dateText, int draw) {
  // Draws count from 0, so draw 0 reads "(1 Draw)" and draw 203 "(204 Draws)".
  const int draws = draw + 1;
  return PaddedRight(dateText, kCaptionDateLength) + " (" + std::to_string(draws) +
         (draws == 1 ? " Draw)" : " Draws)");
}

void ShowSelectedDate(CalendarState& calendar) {
  calendar.SelectedDateText = DateText(DateOfDraw(calendar.DrawCursor));
  calendar.SelectedDateCaption = DateCaption(calendar.SelectedDateText, calendar.DrawCursor);
}

std::string DateLine(const std::string& dateText) { return CentredText(dateText, kDateLineLength); }

std::string MonthTitle(int month, int year) {
  return CentredText(std::string(MonthNames.at(month)) + "  " + std::to_string(year),
                     kMonthTitleLength);
}

MonthPage MonthPageOf(const DrawDate& date) {
  const int firstColumn = FirstDayColumn(date.month, date.year);
  const int days = MonthDays(date.month, date.year);
  MonthPage page;
  page.title = MonthTitle(date.month, date.year);
  for (int row = 1; row <= kCalendarRows; ++row) {
    for (int column = 1; column <= kCalendarColumns; ++column) {
      const int day = DayOfCell(row, column, firstColumn);
      // Cells outside the month get two spaces, as wide as a day number, and can't be selected.
      const bool inMonth = day >= 1 && day <= days;
      page.cells[row - 1][column - 1] = DayCell{
          .text = inMonth ? RightAligned(day, 2) : std::string(2, ' '),
          .selected = inMonth && day == date.day,
      };
    }
  }
  return page;
}

const DrawRecord& SelectedDrawRecord(const DrawHistory& history, const CalendarState& calendar,
                                     CalendarKind kind) {
  // The reference points into history, so it must not outlive it.
  return kind == CalendarKind::Entry ? history.WorkTable.at(calendar.EntryRow)
                                     : history.DrawArchive.at(calendar.DrawCursor);
}

}  // namespace corvania
