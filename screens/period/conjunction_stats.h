// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many times each number was drawn together with the tested number in a time
// period, and the mouse selection of the tested number on the Conjunction Analyzer.

#include "screens/period/frequency_stats.h"

namespace corvania {

struct ConjunctionStats {
  // For every number other than the tested one: the period's draws that hold both it and
  // the tested number. The tested number's own entry is 0.
  NumberCounts counts{};
  std::int16_t drawn = 0;  // the period's draws that hold the tested number
  CountScale axis;         // over the other 48 numbers
};

inline constexpr int kConjunctionChartHeight = 317;

ConjunctionStats ComputeConjunctionStats(const WorkTableRows& workTable, int timePeriod,
                                         int bonusMode, int testedNumber);

// A click selects a number when it falls on the chart: x 45..632 (the labels' and bars'
// columns), y 31..392 (below the header down to the number labels).
constexpr bool IsNumberClick(int x, int y) { return 45 <= x && x <= 632 && 31 <= y && y <= 392; }

// The number whose column holds an accepted click at `x`: x 12n+33..12n+44 selects n.
constexpr int NumberAtClick(int x) { return (x - 45) / 12 + 1; }

}  // namespace corvania
