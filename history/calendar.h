// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates of draws and the state of the select-date calendar.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvania {

inline constexpr std::array<std::string_view, 7> DayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 13> MonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

struct DrawDate {
  int weekday = 0;  // index into DayNames
  int day = 0;
  int month = 0;  // 1..12
  int year = 0;
  friend bool operator==(const DrawDate&, const DrawDate&) = default;
};

// The date of draw k (0 = Friday May 1, 1987); true calendar dates for k = 0..32767.
DrawDate DateOfDraw(int k);

// The draw held on that calendar day (month 1..12), or -1 when no draw was: a day before
// the first draw, or one that is not a draw's weekday (Friday, and from Tuesday March 26,
// 1991 on also Tuesday). The inverse of DateOfDraw.
int DrawHeldOn(int year, int month, int day);

// "Friday May  1, 1987": weekday, month, the day in two characters, comma, year.
std::string DateText(const DrawDate& date);
// "1987-05-01"
std::string IsoDateText(const DrawDate& date);

// Column 1 (Sunday) .. 7 (Saturday) of the first day of month m of year y.
int FirstDayColumn(int month, int year);

// The two calendars of the select-date screens: the archive calendar selects any draw
// (DrawCursor), the entry calendar one of the last 208 draws or the next one, by its
// WorkTable row (EntryRow).
enum class CalendarKind { Archive, Entry };

// The calendar state of the select-date screens.
struct CalendarState {
  std::int16_t DrawCursor = 0;
  std::int16_t CursorLimit = 0;
  std::int16_t EntryRow = 0;
  std::int16_t EntryTotal = 0;
  std::string SelectedDateText;
  std::string SelectedDateCaption;
};
CalendarState& Calendar();

}  // namespace corvania
