// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the time periods (TimePeriod 1..6), as the menus and screens show them.

#include <string>
#include <string_view>

namespace corvania {

// The time period that covers the whole history, "Since May 1, 1987".
inline constexpr int kSinceFirstDrawPeriod = 6;

// "Past 2 Years", "Past Year", "Past 6 Months", "Past 3 Months", "Past 6 Weeks",
// "Since May 1, 1987"; empty for any other value.
std::string_view PeriodName(int timePeriod);

// Period 1..5 with its number of draws, "Past 2 Years - 208 Draws" and so on; empty for
// period 6, which no chart shows a title for.
std::string PeriodTitle(int timePeriod);

// The first draw of `timePeriod` in a history of `drawCount` draws, as an index into the
// archive; the period runs from it to the newest draw. Periods 1..5 are the newest 208,
// 104, 52, 26 or 12 draws (all of them when the history is shorter), period 6 (and any
// other value) every draw since the first one.
int PeriodFirstDraw(int timePeriod, int drawCount);

}  // namespace corvania
