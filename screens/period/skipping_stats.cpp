// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/period/skipping_stats.h"

#include <algorithm>

#include "history/counted_numbers.h"

namespace corvania {

namespace {

// Counts a number's skips in one walk from the oldest draw to the newest, gathering skips of 99
// draws or more in the last cell.
void AddSkip(SkipCounts& counts, int skip) { ++counts[std::min(skip, kLongSkipCell)]; }

}  // namespace

int SkipWindowLength(int timePeriod, int drawCount) {
  if (timePeriod == kSinceFirstDrawPeriod) return drawCount - 1;
  return PeriodLength[timePeriod];
}

SkipCounts CountSkips(std::span<const DrawRecord> archive, int testedNumber, int bonusMode,
                      int timePeriod) {
  SkipCounts counts{};
  const int drawCount = static_cast<int>(archive.size());
  const int newest = drawCount - 1;
  const int windowLength = SkipWindowLength(timePeriod, drawCount);
  // The draw after the latest drawing seen so far; 0 before the first drawing.
  int nextIndex = 0;
  for (int i = 0; i < drawCount; ++i) {
    if (!IsCounted(archive[i], testedNumber, bonusMode)) continue;
    // Drawings before the window are not counted but still move nextIndex, which keeps the first
    // counted skip whole: with 10 draws, a window of 3 and drawings at 4 and 8, index 8 adds a
    // skip of 8 - 5 = 3.
    if (i > newest - windowLength) AddSkip(counts, i - nextIndex);
    nextIndex = i + 1;
  }
  // An empty archive has newest = -1 and adds nothing.
  if (nextIndex <= newest) AddSkip(counts, drawCount - nextIndex);
  return counts;
}

}  // namespace corvania
