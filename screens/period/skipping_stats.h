// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skip counting for the Skipping Habit Table. A skip is the number of consecutive draws
// in which a number was not drawn; a number drawn in two successive draws has skip 0.

#include <array>
#include <cstdint>
#include <span>

#include "history/draw_store.h"
#include "history/time_periods.h"

namespace corvania {

// Cell s (0..98) counts the skips of exactly s draws; the last cell gathers every skip
// of kLongSkipCell draws or more.
inline constexpr int kSkipCells = 100;
inline constexpr int kLongSkipCell = kSkipCells - 1;
using SkipCounts = std::array<std::int16_t, kSkipCells>;

// How many of the newest draws of a history of `drawCount` draws hold the drawings that
// are counted for `timePeriod` 1..5; for 6 (since the first draw) every draw but the
// first one.
int SkipWindowLength(int timePeriod, int drawCount);

// The skips of `testedNumber` over `archive` (oldest first), searching the first
// `bonusMode` bytes of each record (7 with the bonus number, 6 without). A drawing in the
// window of `timePeriod` is counted with its full skip, also when the drawing before it
// lies outside the window. The skip still running after the number's latest drawing
// (the whole history when it was never drawn) is counted whatever the period; a number
// drawn in the newest draw has none.
SkipCounts CountSkips(std::span<const DrawRecord> archive, int testedNumber, int bonusMode,
                      int timePeriod);

}  // namespace corvania
