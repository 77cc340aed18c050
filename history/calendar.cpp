// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace corvania {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The weekly era: one draw every Friday from the first draw on.
inline constexpr int kFirstTwiceWeeklyDraw = 204;
constexpr sys_days kFirstDrawDay = std::chrono::year{1987} / std::chrono::May / 1;
// The twice-weekly era: Tuesday and Friday of every week, from this Tuesday on.
constexpr sys_days kFirstTwiceWeeklyDay = std::chrono::year{1991} / std::chrono::March / 26;
inline constexpr int kTuesdayToFriday = 3;

sys_days DayOfDraw(int k) {
  if (k < kFirstTwiceWeeklyDraw) {
    return kFirstDrawDay + days{7LL * k};
  }
  const long long j = static_cast<long long>(k) - kFirstTwiceWeeklyDraw;
  const long long weeks = j / 2;
  const bool isFriday = j % 2 == 1;
  return kFirstTwiceWeeklyDay + days{7 * weeks + (isFriday ? kTuesdayToFriday : 0)};
}

}  // namespace

DrawDate DateOfDraw(int k) {
  const sys_days day = DayOfDraw(k);
  const std::chrono::year_month_day date{day};
  return DrawDate{
      .weekday = static_cast<int>(std::chrono::weekday{day}.c_encoding()),
      .day = static_cast<int>(static_cast<unsigned>(date.day())),
      .month = static_cast<int>(static_cast<unsigned>(date.month())),
      .year = static_cast<int>(date.year()),
  };
}

int DrawHeldOn(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return -1;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return -1;
  const sys_days when{date};
  if (when < kFirstDrawDay) return -1;
  if (when < kFirstTwiceWeeklyDay) {
    const long long weeks = (when - kFirstDrawDay).count();
    return weeks % 7 == 0 ? static_cast<int>(weeks / 7) : -1;
  }
  const long long since = (when - kFirstTwiceWeeklyDay).count();
  const long long week = since / 7;
  switch (since % 7) {
    case 0: return static_cast<int>(kFirstTwiceWeeklyDraw + 2 * week);
    case kTuesdayToFriday: return static_cast<int>(kFirstTwiceWeeklyDraw + 2 * week + 1);
    default: return -1;
  }
}

std::string DateText(const DrawDate& date) {
  std::string text;
  text.append(DayNames.at(date.weekday));
  text += ' ';
  text.append(MonthNames.at(date.month));
  char dayAndYear[32];
  std::snprintf(dayAndYear, sizeof dayAndYear, " %2d, %04d", date.day, date.year);
  text += dayAndYear;
  return text;
}

std::string IsoDateText(const DrawDate& date) {
  // Written digit by digit: a whole history's file has one date on each of its lines.
  const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
  return {digit(date.year / 1000),
          digit(date.year / 100),
          digit(date.year / 10),
          digit(date.year),
          '-',
          digit(date.month / 10),
          digit(date.month),
          '-',
          digit(date.day / 10),
          digit(date.day)};
}

// Zeller-like congruence on a year that starts in March; the program's calendar uses it
// as it stands, and it gives the true weekday for every month from 1987 to 2099.
int FirstDayColumn(int month, int year) {
  const int shiftedMonth = month < 3 ? month + 12 : month;
  const int shiftedYear = month < 3 ? year - 1 : year;
  const int centuryCorrection = shiftedYear > 2000 ? 1 : 0;
  const int w = static_cast<int>(std::trunc((shiftedMonth - 2) * 2.59)) +
                static_cast<int>(std::trunc(shiftedYear * 1.25)) -
                centuryCorrection * static_cast<int>(std::trunc((shiftedYear - 2000) * 0.01));
  return w % 7 + 1;
}

CalendarState& Calendar() {
  static CalendarState state;
  return state;
}

}  // namespace corvania
