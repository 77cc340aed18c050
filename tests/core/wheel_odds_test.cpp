// SPDX-License-Identifier: GPL-3.0-or-later
// The exact figures of a wheel over every draw: one line against the odds of one ticket,
// a small wheel against a walk through all 13,983,816 draws, the expectation equal to
// that of as many lines whatever the wheel, a "3 if 6" wheel on all 49 numbers that
// never leaves a draw without a prize, and the random lines' figures.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "screens/tickets/wheel.h"
#include "screens/tickets/wheel_build.h"
#include "screens/tickets/wheel_designs.h"
#include "screens/tickets/wheel_odds.h"
#include "screens/tickets/wheel_verify.h"
#include "tests/core/wheel_fixtures.h"

namespace corvania {
namespace {

using namespace wheel_fixtures;

std::uint64_t Count(MatchClass c) { return std::uint64_t{TicketsInClass(c)} * 43; }

TEST(WheelOdds, OneLineHasTheOddsOfOneTicket) {
  const WheelOdds odds = ExactWheelOdds(Lines{Line({3, 11, 19, 27, 35, 43})});
  for (const MatchClass c : kPrizeClasses) {
    EXPECT_EQ(odds.drawsWithClass[IndexOf(c)], Count(c)) << MatchClassName(c);
    EXPECT_EQ(odds.linesInClass[IndexOf(c)], Count(c)) << MatchClassName(c);
    EXPECT_DOUBLE_EQ(odds.AtLeastOne(c), ClassProbability(c)) << MatchClassName(c);
  }
  EXPECT_EQ(odds.drawsWithoutPrize, Count(MatchClass::TwoOrFewer));
}

// The figures of a wheel worked out draw by draw: every set of six main numbers, and
// for the draws in which a line matches five, each of the 43 bonus numbers in turn.
WheelOdds WalkEveryDraw(const Lines& lines) {
  WheelOdds odds;
  NumberMask drawn = BitOf(kTicketSize) - 1;  // 1..6 as bits 0..5, shifted up by one below
  const NumberMask last = NumberMask{0b111111} << 43;
  for (;;) {
    const NumberMask draw = drawn << 1;
    bool five = false;
    for (const NumberMask line : lines) five = five || std::popcount(line & draw) == 5;
    const auto tally = [&](int bonus, std::uint64_t weight) {
      std::array<int, kMatchClasses> inClass{};
      for (const NumberMask line : lines) {
        ++inClass[IndexOf(ClassOf(std::popcount(line & draw), bonus != 0 && Holds(line, bonus)))];
      }
      bool prize = false;
      for (const MatchClass c : kPrizeClasses) {
        odds.linesInClass[IndexOf(c)] += weight * static_cast<std::uint64_t>(inClass[IndexOf(c)]);
        if (inClass[IndexOf(c)] > 0) odds.drawsWithClass[IndexOf(c)] += weight;
        prize = prize || inClass[IndexOf(c)] > 0;
      }
      if (!prize) odds.drawsWithoutPrize += weight;
    };
    if (five) {
      for (int bonus = 1; bonus <= 49; ++bonus) {
        if (!Holds(draw, bonus)) tally(bonus, 1);
      }
    } else {
      tally(0, 43);  // no bonus can change a class: the same for all 43
    }
    if (drawn == last) break;
    const NumberMask low = drawn & (~drawn + 1);
    const NumberMask ripple = drawn + low;
    drawn = (((ripple ^ drawn) >> 2) / low) | ripple;
  }
  return odds;
}

TEST(WheelOdds, ASmallWheelAgreesWithEveryDrawWalked) {
  // Lines that share numbers, so that draws win on several at once, and five of one
  // line with the bonus on another.
  const Lines lines = {Line({1, 2, 3, 4, 5, 6}), Line({1, 2, 3, 4, 5, 7}),
                       Line({5, 6, 7, 8, 9, 10})};
  const WheelOdds exact = ExactWheelOdds(lines);
  const WheelOdds walked = WalkEveryDraw(lines);
  EXPECT_EQ(exact.drawsWithClass, walked.drawsWithClass);
  EXPECT_EQ(exact.linesInClass, walked.linesInClass);
  EXPECT_EQ(exact.drawsWithoutPrize, walked.drawsWithoutPrize);
}

// Whatever the lines, each has the odds of any ticket: the lines expected in each class
// are the lines times those odds, exactly.
TEST(WheelOdds, TheExpectationIsThatOfAsManyLines) {
  std::mt19937 engine(1987);
  Lines random;
  while (random.size() < 40) {
    NumberMask line = 0;
    while (std::popcount(line) < 6) line |= BitOf(static_cast<int>(engine() % 49) + 1);
    random.push_back(line);
  }
  const Lines wheels[] = {
      random, BuildWheel(Line({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), {4, 5}).lines};
  for (const Lines& lines : wheels) {
    const WheelOdds odds = ExactWheelOdds(lines);
    const RandomLinesOdds chance = RandomOdds(static_cast<int>(lines.size()));
    for (const MatchClass c : kPrizeClasses) {
      EXPECT_EQ(odds.linesInClass[IndexOf(c)], lines.size() * Count(c)) << MatchClassName(c);
      EXPECT_NEAR(odds.ExpectedLines(c), chance.expected[IndexOf(c)], 1e-12) << MatchClassName(c);
    }
  }
}

// A "3 if 6" wheel on all 49 numbers: the Steiner system S(3,6,22) on 1..22 and a "3 if 4"
// wheel on 23..49, the way the best known 163 lines are made. Every draw gives a prize,
// and the prize lines expected are those of as many random lines.
TEST(WheelOdds, AFullThreeIfSixWheelLeavesNoDrawWithoutPrize) {
  Lines lines;
  for (const NumberMask line : WittDesign22()) lines.push_back(line << 1);
  NumberMask rest = 0;
  for (int n = 23; n <= 49; ++n) rest |= BitOf(n);
  for (const NumberMask line : BuildWheel(rest, {3, 4}).lines) lines.push_back(line);
  NumberMask all = rest;
  for (int n = 1; n <= 22; ++n) all |= BitOf(n);
  ASSERT_TRUE(CheckGuarantee(all, {3, 6}, lines).Holds());

  const WheelOdds odds = ExactWheelOdds(lines);
  const RandomLinesOdds chance = RandomOdds(static_cast<int>(lines.size()));
  EXPECT_EQ(odds.drawsWithoutPrize, 0u);
  EXPECT_EQ(odds.NoPrize(), 0.0);
  EXPECT_GT(chance.noPrize, 0.0);
  // 260,624 of the 13,983,816 tickets win a prize in any draw.
  EXPECT_NEAR(odds.ExpectedPrizeLines(), static_cast<double>(lines.size()) * 260'624 / 13'983'816,
              1e-9);
  EXPECT_NEAR(odds.ExpectedPrizeLines(), chance.ExpectedPrizeLines(), 1e-9);
}

TEST(WheelOdds, RandomLinesAreIndependentGivenTheDraw) {
  // 163 lines, the size of the best known "3 if 6" wheel on 49 numbers: 3.04 prize lines
  // a draw, and a draw without any prize now and then.
  const RandomLinesOdds odds = RandomOdds(163);
  EXPECT_NEAR(odds.ExpectedPrizeLines(), 3.0380, 1e-4);
  EXPECT_NEAR(odds.noPrize, std::pow(1.0 - 260'624.0 / 13'983'816, 163), 1e-12);
  const RandomLinesOdds one = RandomOdds(1);
  for (const MatchClass c : kPrizeClasses) {
    EXPECT_NEAR(one.atLeastOne[IndexOf(c)], ClassProbability(c), 1e-15) << MatchClassName(c);
    EXPECT_NEAR(RandomOdds(7).atLeastOne[IndexOf(c)], 1 - std::pow(1 - ClassProbability(c), 7),
                1e-12)
        << MatchClassName(c);
  }
}

TEST(WheelOdds, StopsWhenCancelled) {
  WorkProgress progress;
  progress.cancelled = true;
  EXPECT_TRUE(ExactWheelOdds(Lines{Line({1, 2, 3, 4, 5, 6})}, &progress).cancelled);
}

TEST(WheelOdds, TheComparisonAsText) {
  const Lines lines = {Line({1, 2, 3, 4, 5, 6})};
  const std::string text = ComparisonText(ExactWheelOdds(lines), RandomOdds(1));
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Matched\tWheel: at least one\tWheel: lines expected\tRandom: at least one\tRandom: "
            "lines expected");
  EXPECT_NE(text.find("\n3\t0.0177\t0.0177\t0.0177\t0.0177\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNo prize\t0.981\t\t0.981\t\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace corvania
