// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/time_periods.h"

#include <algorithm>
#include <array>

#include "history/draw_store.h"

namespace corvania {
namespace {

// Indexed directly by TimePeriod, so entry 0 is a blank filler.
constexpr std::array<std::string_view, 7> kPeriodNames{"",
                                                       "Past 2 Years",
                                                       "Past Year",
                                                       "Past 6 Months",
                                                       "Past 3 Months",
                                                       "Past 6 Weeks",
                                                       "Since May 1, 1987"};

}  // namespace

std::string_view PeriodName(int timePeriod) {
  if (timePeriod < 1 || timePeriod >= static_cast<int>(kPeriodNames.size())) return {};
  return kPeriodNames[static_cast<std::size_t>(timePeriod)];
}

std::string PeriodTitle(int timePeriod) {
  // PeriodLength ends at period 5, so period 6 is turned away here although PeriodName knows it.
  if (timePeriod < 1 || timePeriod >= static_cast<int>(PeriodLength.size())) return {};
  return std::string(PeriodName(timePeriod)) + " - " +
         std::to_string(PeriodLength[static_cast<std::size_t>(timePeriod)]) + " Draws";
}

int PeriodFirstDraw(int timePeriod, int drawCount) {
  // Period 6 has no length in the table and takes this exit too, which makes it start at draw 0.
  if (timePeriod < 1 || timePeriod >= static_cast<int>(PeriodLength.size())) return 0;
  // With 823 draws, period 3 starts at 823 - 52 = 771 and runs to 822. A history of 40 draws would
  // give -12, raised to 0.
  return std::max(0, drawCount - PeriodLength[static_cast<std::size_t>(timePeriod)]);
}

}  // namespace corvania
