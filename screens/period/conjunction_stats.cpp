// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/period/conjunction_stats.h"

#include <algorithm>
#include <utility>

namespace corvania {

ConjunctionStats ComputeConjunctionStats(const WorkTableRows& workTable, int timePeriod,
                                         int bonusMode, int testedNumber) {
  ConjunctionStats stats;
  for (const DrawRecord& row : PeriodRows(workTable, timePeriod)) {
    if (!IsCounted(row, testedNumber, bonusMode)) continue;
    for (const std::uint8_t number : CountedNumbers(row, bonusMode)) ++stats.counts[number];
  }
  // The tested number occurs once in each of its draws: its count is how often it was
  // drawn. It gets no bar and takes no part in the axis.
  stats.drawn = std::exchange(stats.counts[testedNumber], std::int16_t{0});
  stats.axis = ScaleCounts(stats.counts, kConjunctionChartHeight, testedNumber);
  return stats;
}

}  // namespace corvania
