// SPDX-License-Identifier: GPL-3.0-or-later
// Wheels: the guarantee checked against a plain count of every drawn set, wheels worked
// by hand, the Steiner systems, the lower bounds beside known minima, and the wheels made
// (always keeping their guarantee, the same for the same pool, stopped when asked).

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "screens/tickets/wheel.h"
#include "screens/tickets/wheel_bounds.h"
#include "screens/tickets/wheel_build.h"
#include "screens/tickets/wheel_designs.h"
#include "screens/tickets/wheel_search.h"
#include "screens/tickets/wheel_verify.h"
#include "tests/core/wheel_fixtures.h"

namespace corvania {
namespace {

using namespace wheel_fixtures;

// Every m-set of the pool that no line meets in t or more numbers, by plain enumeration.
std::vector<NumberMask> FailingSets(NumberMask pool, Guarantee g,
                                    const std::vector<NumberMask>& lines) {
  std::vector<NumberMask> failing;
  const std::vector<int> numbers = NumbersOf(pool);
  std::function<void(std::size_t, NumberMask, int)> walk = [&](std::size_t from, NumberMask set,
                                                               int size) {
    if (size == g.m) {
      for (const NumberMask line : lines) {
        if (std::popcount(line & set) >= g.t) return;
      }
      failing.push_back(set);
      return;
    }
    for (std::size_t i = from; i < numbers.size(); ++i)
      walk(i + 1, set | BitOf(numbers[i]), size + 1);
  };
  walk(0, 0, 0);
  return failing;
}

// The lines of numbers 0..v-1 on the numbers 1..v.
std::vector<NumberMask> FromOne(const std::vector<NumberMask>& lines) {
  std::vector<NumberMask> shifted;
  for (const NumberMask line : lines) shifted.push_back(line << 1);
  return shifted;
}

TEST(WheelCheck, AgreesWithEveryDrawnSetCounted) {
  // A wheel with gaps: on ten numbers, lines that leave some sets uncovered.
  const NumberMask pool = Numbers(1, 10);
  const std::vector<NumberMask> lines = {Line({1, 2, 3, 4, 5, 6}), Line({5, 6, 7, 8, 9, 10}),
                                         Line({1, 3, 5, 7, 9, 10})};
  for (const Guarantee g : OfferedGuarantees()) {
    const GuaranteeCheck check = CheckGuarantee(pool, g, lines);
    const std::vector<NumberMask> failing = FailingSets(pool, g, lines);
    EXPECT_EQ(check.checked, Binomial(10, g.m)) << GuaranteeText(g);
    EXPECT_EQ(check.failing, failing.size()) << GuaranteeText(g);
    EXPECT_EQ(check.Holds(), failing.empty()) << GuaranteeText(g);
    if (!failing.empty()) {
      // The counterexample is the first failing set in the order of its numbers.
      EXPECT_EQ(check.counterexample, failing.front()) << GuaranteeText(g);
    } else {
      EXPECT_FALSE(check.counterexample) << GuaranteeText(g);
    }
  }
}

TEST(WheelCheck, ABrokenWheelIsCaughtWithItsCounterexample) {
  // Every line of seven numbers, one taken away: the six numbers of the missing line are
  // drawn and no line holds all six.
  std::vector<NumberMask> lines = BuildWheel(Numbers(1, 7), {6, 6}).lines;
  ASSERT_EQ(lines.size(), 7u);
  const NumberMask missing = lines[3];
  lines.erase(lines.begin() + 3);
  const GuaranteeCheck check = CheckGuarantee(Numbers(1, 7), {6, 6}, lines);
  EXPECT_FALSE(check.Holds());
  EXPECT_EQ(check.failing, 1u);
  EXPECT_EQ(check.counterexample, missing);
  std::string numbers;
  for (const int n : NumbersOf(missing))
    numbers += (numbers.empty() ? "" : " ") + std::to_string(n);
  EXPECT_EQ(CheckSentence(check),
            "Broken: 1 of the 7 ways six drawn numbers can fall in your pool "
            "gives no line with 6 or more, for example " +
                numbers + ".");
}

TEST(WheelCheck, SaysInWordsWhatWasChecked) {
  const NumberMask pool = Numbers(1, 30);
  // Any lines: every one of the C(30,6) sets is accounted for.
  const GuaranteeCheck broken = CheckGuarantee(pool, {3, 6}, Lines{Line({1, 2, 3, 4, 5, 6})});
  EXPECT_EQ(broken.checked, 593'775u);
  EXPECT_EQ(broken.failing, FailingSets(pool, {3, 6}, Lines{Line({1, 2, 3, 4, 5, 6})}).size());
  const GuaranteeCheck holds =
      CheckGuarantee(Numbers(1, 12), {3, 6}, Lines{Numbers(1, 6), Numbers(7, 12)});
  EXPECT_EQ(CheckSentence(holds),
            "Verified: each of the 924 ways six drawn numbers can fall in your pool gives a line "
            "with 3 or more.");
}

TEST(WheelCheck, StopsWhenCancelled) {
  WorkProgress progress;
  progress.cancelled = true;
  const GuaranteeCheck check =
      CheckGuarantee(Numbers(1, 49), {3, 6}, Lines{Numbers(1, 6)}, &progress);
  EXPECT_TRUE(check.cancelled);
  EXPECT_FALSE(check.Holds());
}

// Every line of the pool is needed for "6 if 6": each one is the only line holding its
// six numbers.
TEST(WheelBuild, SevenNumbersSixIfSixNeedSevenLines) {
  const BuiltWheel wheel = BuildWheel(Numbers(1, 7), {6, 6});
  EXPECT_EQ(wheel.lines.size(), 7u);
  EXPECT_EQ(WheelLowerBound(7, {6, 6}).lines, 7u);
  EXPECT_TRUE(CheckGuarantee(Numbers(1, 7), {6, 6}, wheel.lines).Holds());
}

// Whenever one line of six leaves at most m - t numbers of the pool out, that line is the
// wheel; with one number more it is not.
TEST(WheelBuild, OneLineWhereOneLineHoldsEnough) {
  for (const Guarantee g : OfferedGuarantees()) {
    const int largest = kTicketSize + g.m - g.t;
    for (int size = kTicketSize; size <= largest; ++size) {
      const NumberMask pool = Numbers(1, size);
      const BuiltWheel wheel = BuildWheel(pool, g);
      const std::string which = GuaranteeText(g) + " on " + std::to_string(size);
      EXPECT_EQ(wheel.lines.size(), 1u) << which;
      EXPECT_TRUE(CheckGuarantee(pool, g, wheel.lines).Holds()) << which;
      EXPECT_EQ(WheelLowerBound(size, g).lines, 1u) << which;
    }
    const std::string which = GuaranteeText(g) + " on " + std::to_string(largest + 1);
    EXPECT_FALSE(CheckGuarantee(Numbers(1, largest + 1), g, Lines{Numbers(1, 6)}).Holds()) << which;
    EXPECT_GE(WheelLowerBound(largest + 1, g).lines, 2u) << which;
  }
}

TEST(WheelBuild, TwelveNumbersThreeIfSixInTwoLines) {
  const BuiltWheel wheel = BuildWheel(Numbers(20, 31), {3, 6});
  EXPECT_EQ(wheel.lines.size(), 2u);
  EXPECT_EQ(NumbersUsed(wheel.lines), Numbers(20, 31));
  EXPECT_TRUE(CheckGuarantee(Numbers(20, 31), {3, 6}, wheel.lines).Holds());
}

// The Steiner systems hold every t-set of their numbers in exactly one line, so no wheel
// of the pool has fewer lines: their size is Schönheim's bound.
TEST(WheelDesigns, SteinerSystemsKeepTheirGuarantee) {
  struct Case {
    std::vector<NumberMask> lines;
    int size, t;
  };
  const Case kCases[] = {
      {WittDesign22(), 22, 3}, {WittDesign12(), 12, 5}, {ProjectivePlane5(), 31, 2}};
  for (const Case& c : kCases) {
    const std::vector<NumberMask> lines = FromOne(c.lines);
    EXPECT_EQ(lines.size(), Binomial(c.size, c.t) / Binomial(6, c.t)) << c.size;
    for (const NumberMask line : lines) EXPECT_EQ(std::popcount(line), 6) << c.size;
    EXPECT_TRUE(CheckGuarantee(Numbers(1, c.size), {c.t, c.t}, lines).Holds()) << c.size;
    EXPECT_EQ(WheelLowerBound(c.size, {c.t, c.t}).lines, lines.size()) << c.size;
    // A Steiner system covers each t-set once: no line is spare.
    std::vector<NumberMask> fewer(lines.begin() + 1, lines.end());
    EXPECT_FALSE(CheckGuarantee(Numbers(1, c.size), {c.t, c.t}, fewer).Holds()) << c.size;
  }
  const BuiltWheel witt = BuildWheel(Numbers(28, 49), {3, 3});
  EXPECT_EQ(witt.lines.size(), 77u);
  EXPECT_EQ(witt.how,
            "the Steiner system S(3,6,22): every three of the numbers in exactly one line");
}

// The bounds beside minima known from the literature, which they may not pass: C(12,6,3)
// = 15 (Gordon, Patashnik and Petro), C(8,6,5) = 12, C(9,6,5) = 30, C(10,6,5) = 50
// (OEIS A066010), and the 87 known for "3 if 6" on 49 numbers.
TEST(WheelBounds, AreTheKnownValuesAndNeverPassAKnownMinimum) {
  struct Case {
    int size;
    Guarantee g;
    std::uint64_t bound, minimum;
    BoundKind kind;
  };
  const Case kCases[] = {
      {12, {3, 3}, 14, 15, BoundKind::Schoenheim}, {8, {5, 5}, 12, 12, BoundKind::Schoenheim},
      {9, {5, 5}, 27, 30, BoundKind::Schoenheim},  {10, {5, 5}, 44, 50, BoundKind::Schoenheim},
      {49, {3, 6}, 87, 163, BoundKind::Turan},     {12, {3, 6}, 2, 2, BoundKind::Counting},
  };
  for (const Case& c : kCases) {
    const LowerBound bound = WheelLowerBound(c.size, c.g);
    EXPECT_EQ(bound.lines, c.bound) << c.size << ' ' << GuaranteeText(c.g);
    EXPECT_EQ(bound.kind, c.kind) << c.size << ' ' << GuaranteeText(c.g);
    EXPECT_LE(bound.lines, c.minimum) << c.size << ' ' << GuaranteeText(c.g);
  }
}

// Wheels made by the search keep their guarantee, never have fewer lines than the bound,
// and reach the proven minima of small pools.
TEST(WheelBuild, MadeWheelsKeepTheirGuaranteeAndReachKnownMinima) {
  struct Case {
    int first, last;
    Guarantee g;
    std::size_t fewest;  // the proven minimum, or 0 where none is known
  };
  const Case kCases[] = {
      {1, 12, {3, 3}, 15}, {30, 39, {5, 5}, 50}, {3, 10, {5, 5}, 12},
      {1, 20, {3, 6}, 0},  {2, 15, {2, 4}, 0},
  };
  for (const Case& c : kCases) {
    const NumberMask pool = Numbers(c.first, c.last);
    const BuiltWheel wheel = BuildWheel(pool, c.g);
    const std::string which = GuaranteeText(c.g) + " on " + std::to_string(CountOf(pool));
    EXPECT_TRUE(CheckGuarantee(pool, c.g, wheel.lines).Holds()) << which;
    EXPECT_EQ(NumbersUsed(wheel.lines) & ~pool, 0u) << which;
    for (const NumberMask line : wheel.lines) EXPECT_EQ(std::popcount(line), 6) << which;
    EXPECT_GE(wheel.lines.size(), WheelLowerBound(CountOf(pool), c.g).lines) << which;
    if (c.fewest != 0) {
      EXPECT_EQ(wheel.lines.size(), c.fewest) << which;
    }
    EXPECT_FALSE(wheel.how.empty()) << which;
  }
}

// The search keeps count of the targets no line covers as lines come and go and numbers
// are exchanged: its count agrees with a plain count of the failing sets, and the wheel
// its local search ends with keeps the guarantee.
TEST(WheelSearch, KeepsExactCountOfTheUncoveredTargets) {
  struct Case {
    int v;
    Guarantee g;
  };
  const Case kCases[] = {{11, {3, 4}}, {13, {3, 6}}, {10, {2, 5}}, {12, {4, 5}}};
  for (const Case& c : kCases) {
    const NumberMask pool = Numbers(1, c.v);
    const std::string which = GuaranteeText(c.g) + " on " + std::to_string(c.v);
    WheelSearch search(c.v, c.g, 7);
    search.GreedyCover([] { return true; });
    ASSERT_EQ(search.Uncovered(), 0u) << which;
    const std::vector<NumberMask> greedy = search.Lines();
    EXPECT_TRUE(CheckGuarantee(pool, c.g, FromOne(greedy)).Holds()) << which;

    const std::vector<NumberMask> fewer(greedy.begin() + 1, greedy.end());
    search.Take(fewer);
    EXPECT_EQ(search.Uncovered(), FailingSets(pool, c.g, FromOne(fewer)).size()) << which;

    search.Take(greedy);
    search.Reduce(2'000'000, 500, [](std::uint64_t) { return true; });
    EXPECT_LE(search.Lines().size(), greedy.size()) << which;
    EXPECT_TRUE(CheckGuarantee(pool, c.g, FromOne(search.Lines())).Holds()) << which;
  }
}

// The same pool and guarantee give the same wheel, and so does another pool of the same
// size, on its own numbers.
TEST(WheelBuild, TheSamePoolGivesTheSameWheel) {
  const NumberMask pool = Numbers(1, 13);
  const BuiltWheel first = BuildWheel(pool, {3, 4});
  const BuiltWheel shifted = BuildWheel(pool << 30, {3, 4});
  std::vector<NumberMask> expected;
  for (const NumberMask line : first.lines) expected.push_back(line << 30);
  EXPECT_EQ(shifted.lines, expected);
}

TEST(WheelBuild, StopsWhenCancelled) {
  WorkProgress progress;
  progress.cancelled = true;
  const BuiltWheel wheel = BuildWheel(Numbers(1, 25), {4, 6}, &progress);
  EXPECT_TRUE(wheel.cancelled);
  EXPECT_TRUE(wheel.lines.empty());
}

}  // namespace
}  // namespace corvania
