// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "OVERDUE" ratings: how far each number lags behind its expected share of the last
// 208 draws, the recent draws weighing more, and the bar heights that show them.

#include <array>

#include "screens/period/frequency_stats.h"

namespace corvania {

struct OverdueStats {
  // score(n) = sum over the five recency segments p of p * (e - c(p,n) / h(p)), with e =
  // bonusMode / 49; index 0 unused. Before the shift.
  std::array<double, 50> scores{};
  // The smaller of 0 and the lowest score; subtracting it makes every score >= 0.
  double shift = 0;
  // The largest shifted score: the spread of the shifted scores, which start at 0.
  double spread = 0;
  int k = 1;  // pixels per unit of shifted score
  // Bar heights H(n) = 4 * trunc(shifted score(n) * k / 4); index 0 unused.
  std::array<int, 50> heights{};
};

inline constexpr int kOverdueChartHeight = 331;
// Pixels per rating on the chart's axis of ratings 0..10.
inline constexpr int kOverdueRatingPixels = 33;

OverdueStats ComputeOverdueStats(const WorkTableRows& workTable, int bonusMode);

}  // namespace corvania
