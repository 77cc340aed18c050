// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a wheel does in one draw, exactly, over all 13,983,816 draws of six main numbers
// and, for each, the 43 numbers its bonus can be: how often at least one line falls in
// each prize class, how many lines do on average, and how often no line wins at all;
// beside it the same for as many lines chosen at random. The expectation is the same for
// both (each line has the odds of any line); the wheel changes only how the wins spread
// over the draws.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "screens/tickets/match_stats.h"
#include "screens/tickets/wheel.h"

namespace corvania {

// Every draw with its bonus: 13,983,816 × 43.
inline constexpr std::uint64_t kDrawsWithBonus = std::uint64_t{kPossibleTickets} * 43;

struct WheelOdds {
  int lines = 0;
  // Indexed by IndexOf(class), the prize classes only ("2 or fewer" stays 0): the draws
  // with their bonus in which at least one line is of the class, and the lines of the
  // class summed over all those draws.
  std::array<std::uint64_t, kMatchClasses> drawsWithClass{};
  std::array<std::uint64_t, kMatchClasses> linesInClass{};
  std::uint64_t drawsWithoutPrize = 0;
  bool cancelled = false;

  double AtLeastOne(MatchClass c) const {
    return static_cast<double>(drawsWithClass[IndexOf(c)]) / kDrawsWithBonus;
  }
  double ExpectedLines(MatchClass c) const {
    return static_cast<double>(linesInClass[IndexOf(c)]) / kDrawsWithBonus;
  }
  double ExpectedPrizeLines() const;
  double NoPrize() const { return static_cast<double>(drawsWithoutPrize) / kDrawsWithBonus; }
};

// The exact figures of `lines`. A draw's outcome depends only on which of the numbers the
// lines use it holds, so each set J of j of them stands for the C(49 - v, 6 - j) draws
// that hold J and no other of the v numbers; the sets are walked adding one number at a
// time, each line's count of numbers matched kept up to date on the way. A line with five
// matched has its sixth number among the 43 not drawn: the bonus is that number in 1 case
// of 43. Reports progress and stops when asked to.
WheelOdds ExactWheelOdds(std::span<const NumberMask> lines, WorkProgress* progress = nullptr);

// The same figures for `lines` lines each chosen at random, on its own, among all
// 13,983,816 (two may be the same): given the draw, each line falls in a class with the
// class's probability p, whatever the others do, so at least one line is in the class
// with probability 1 - (1 - p)^n, no line wins with (1 - P(3 or more))^n, and n p lines
// are expected. Exact, not simulated.
struct RandomLinesOdds {
  int lines = 0;
  std::array<double, kMatchClasses> atLeastOne{};
  std::array<double, kMatchClasses> expected{};
  double noPrize = 1;
  double ExpectedPrizeLines() const;
};
RandomLinesOdds RandomOdds(int lines);

// The comparison as tab-separated text: "Matched\tWheel: at least one\tWheel: lines expected
// \tRandom: at least one\tRandom: lines expected", one line per prize class, then "Any
// prize" (the lines expected in all) and "No prize".
std::string ComparisonText(const WheelOdds& wheel, const RandomLinesOdds& random);

}  // namespace corvania
