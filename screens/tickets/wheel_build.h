// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making a wheel for a pool and a guarantee, with as few lines as the program finds in
// about a second: the ways below are weighed and the smallest kept.
//   - One line, when the pool has at most 6 + m - t numbers.
//   - A Steiner system, where one fits: every t-set of the pool in exactly one line.
//   - A wheel for "t if m-1", which is one for "t if m" too.
//   - Two wheels on the two parts of the pool, "t if m1" on one and "t if m2" on the
//     other, with m1 + m2 <= m + 1: whichever m numbers are drawn, m1 fall in the first
//     part or m2 in the second (the pigeonhole principle). So the best known 163 lines
//     for "3 if 6" on 49 numbers are a cover of all 3-sets of 22 numbers and a "3 if 4"
//     wheel on the other 27.
//   - The direct search (wheel_search.h): a greedy cover, then a local search that takes
//     lines away while the guarantee holds.
// The same pool size and guarantee always give the same wheel: every random choice comes
// from a fixed seed, and the work is counted in targets looked at, not in time.

#include <string>
#include <vector>

#include "screens/tickets/wheel.h"

namespace corvania {

struct BuiltWheel {
  std::vector<NumberMask> lines;  // over the pool's numbers, in the order made
  std::string how;                // how it was made, in words, for the help and the text
  bool cancelled = false;         // stopped before the end: no lines
};

// The wheel for `pool` (6 to 49 numbers) and `g`. "6 if 6" is every line of the pool.
// Reports progress and stops when asked to.
BuiltWheel BuildWheel(NumberMask pool, Guarantee g, WorkProgress* progress = nullptr);

}  // namespace corvania
