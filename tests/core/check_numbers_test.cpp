// SPDX-License-Identifier: GPL-3.0-or-later
// Check My Numbers: the match table and best matches on a small history worked by hand,
// the expected values against an enumeration of every possible draw, the prize classes'
// odds, and the table as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "screens/tickets/match_stats.h"

namespace corvania {
namespace {

constexpr Ticket kPicked{3, 9, 17, 25, 33, 41};

// Fifteen draws, oldest first, laid against kPicked: period 5 (the newest 12) is draws
// 3..14, periods 1..4 and 6 are every draw. Two are unrecorded.
const std::vector<DrawRecord> kFixture{
    {3, 9, 17, 25, 33, 41, 7},    // 0: 6
    {},                           // 1: unrecorded
    {1, 2, 4, 5, 6, 8, 3},        // 2: none; the bonus is picked, which counts for nothing
    {3, 9, 17, 25, 33, 44, 41},   // 3: 5 + bonus
    {3, 9, 17, 25, 33, 45, 2},    // 4: 5
    {},                           // 5: unrecorded
    {3, 9, 17, 25, 40, 45, 33},   // 6: 4; a picked bonus makes it no better
    {3, 9, 17, 20, 21, 22, 1},    // 7: 3
    {3, 9, 10, 11, 12, 13, 14},   // 8: 2
    {3, 10, 11, 12, 13, 14, 9},   // 9: 1, the bonus picked
    {1, 2, 4, 5, 6, 7, 8},        // 10: none
    {3, 9, 17, 20, 21, 22, 2},    // 11: 3
    {9, 10, 11, 12, 13, 14, 15},  // 12: 1
    {3, 9, 17, 25, 30, 31, 32},   // 13: 4
    {3, 9, 10, 11, 12, 13, 1},    // 14: 2
};

using Counts = std::array<int, kMatchClasses>;  // 6, 5 + bonus, 5, 4, 3, 2 or fewer

struct FixtureCase {
  int period;
  int firstDraw;
  int recorded;
  Counts counts;
  std::vector<int> best;  // draws, newest first
};

TEST(CheckNumbers, HandWorkedHistory) {
  const FixtureCase kCases[] = {
      // Draws 9 and 12 matched one number each: the newer, 12, is the tenth best.
      {6, 0, 13, {1, 1, 1, 2, 2, 6}, {14, 13, 12, 11, 8, 7, 6, 4, 3, 0}},
      {1, 0, 13, {1, 1, 1, 2, 2, 6}, {14, 13, 12, 11, 8, 7, 6, 4, 3, 0}},  // shorter history
      // Without draw 0, both are among the ten.
      {5, 3, 11, {0, 1, 1, 2, 2, 5}, {14, 13, 12, 11, 9, 8, 7, 6, 4, 3}},
  };
  for (const FixtureCase& c : kCases) {
    const MatchStats stats = CheckNumbers(kFixture, kPicked, c.period);
    EXPECT_EQ(stats.firstDraw, c.firstDraw) << "period " << c.period;
    EXPECT_EQ(stats.periodDraws, 15 - c.firstDraw) << "period " << c.period;
    EXPECT_EQ(stats.recordedDraws, c.recorded) << "period " << c.period;
    EXPECT_EQ(stats.draws, c.counts) << "period " << c.period;
    std::vector<int> best;
    for (const DrawMatch& match : stats.best) best.push_back(match.draw);
    EXPECT_EQ(best, c.best) << "period " << c.period;
  }
}

TEST(CheckNumbers, BestMatchesCarryWhatMatched) {
  const MatchStats stats = CheckNumbers(kFixture, kPicked, 6);
  ASSERT_EQ(stats.best.size(), 10u);
  EXPECT_EQ(stats.best[9], (DrawMatch{0, 6, false, MatchClass::Six}));
  EXPECT_EQ(stats.best[8], (DrawMatch{3, 5, true, MatchClass::FivePlusBonus}));
  EXPECT_EQ(stats.best[7], (DrawMatch{4, 5, false, MatchClass::Five}));
  EXPECT_EQ(stats.best[6], (DrawMatch{6, 4, true, MatchClass::Four}));
  EXPECT_EQ(stats.best[2], (DrawMatch{12, 1, false, MatchClass::TwoOrFewer}));
}

TEST(CheckNumbers, PickedOrderDoesNotMatter) {
  const MatchStats sorted = CheckNumbers(kFixture, kPicked, 6);
  const MatchStats shuffled = CheckNumbers(kFixture, {41, 3, 33, 9, 25, 17}, 6);
  EXPECT_EQ(shuffled.draws, sorted.draws);
  EXPECT_EQ(shuffled.best, sorted.best);
}

TEST(CheckNumbers, ClassesOfMatches) {
  struct ClassCase {
    int mainMatched;
    bool bonus;
    MatchClass expected;
  };
  const ClassCase kCases[] = {
      {6, false, MatchClass::Six},        {5, true, MatchClass::FivePlusBonus},
      {5, false, MatchClass::Five},       {4, true, MatchClass::Four},
      {3, true, MatchClass::Three},       {2, true, MatchClass::TwoOrFewer},
      {0, false, MatchClass::TwoOrFewer},
  };
  for (const ClassCase& c : kCases) {
    EXPECT_EQ(ClassOf(c.mainMatched, c.bonus), c.expected) << c.mainMatched << " " << c.bonus;
  }
}

// Every possible draw of six main numbers, each with each of the 43 bonus numbers left:
// how often each class happens for kPicked, out of 13,983,816 × 43 outcomes.
std::array<std::uint64_t, kMatchClasses> EnumerateDraws() {
  std::uint64_t picked = 0;
  for (const int n : kPicked) picked |= std::uint64_t{1} << n;
  std::array<std::uint64_t, kMatchClasses> outcomes{};
  for (int a = 1; a <= 44; ++a)
    for (int b = a + 1; b <= 45; ++b)
      for (int c = b + 1; c <= 46; ++c)
        for (int d = c + 1; d <= 47; ++d)
          for (int e = d + 1; e <= 48; ++e)
            for (int f = e + 1; f <= 49; ++f) {
              const std::uint64_t drawn = (std::uint64_t{1} << a) | (std::uint64_t{1} << b) |
                                          (std::uint64_t{1} << c) | (std::uint64_t{1} << d) |
                                          (std::uint64_t{1} << e) | (std::uint64_t{1} << f);
              const int matched = std::popcount(drawn & picked);
              // Of the 43 bonus numbers, 6 - matched are picked numbers.
              const int pickedBonuses = kTicketSize - matched;
              for (const bool bonus : {true, false}) {
                const int bonuses = bonus ? pickedBonuses : 43 - pickedBonuses;
                outcomes[IndexOf(ClassOf(matched, bonus))] += static_cast<std::uint64_t>(bonuses);
              }
            }
  return outcomes;
}

TEST(CheckNumbers, ExpectedValuesAreTheExactChancesOfEveryPossibleDraw) {
  const std::array<std::uint64_t, kMatchClasses> outcomes = EnumerateDraws();
  const std::uint64_t total = std::uint64_t{kPossibleTickets} * 43;
  ASSERT_EQ(std::accumulate(outcomes.begin(), outcomes.end(), std::uint64_t{0}), total);

  const MatchStats stats = CheckNumbers(kFixture, kPicked, 6);
  const double n = stats.recordedDraws;
  double sum = 0;
  for (const MatchClass matchClass : kAllMatchClasses) {
    const int i = IndexOf(matchClass);
    // The chance per ticket in one draw is the same fraction of the 13,983,816 tickets.
    EXPECT_EQ(std::uint64_t{TicketsInClass(matchClass)} * 43, outcomes[i]) << i;
    EXPECT_NEAR(stats.expected[i], n * static_cast<double>(outcomes[i]) / total, 1e-12 * n) << i;
    sum += stats.expected[i];
  }
  EXPECT_NEAR(sum, n, 1e-12 * n);
}

TEST(CheckNumbers, PrizeOddsAsText) {
  const std::pair<MatchClass, const char*> kOdds[] = {
      {MatchClass::Six, "1 in 13,983,816"}, {MatchClass::FivePlusBonus, "1 in 2,330,636"},
      {MatchClass::Five, "1 in 55,491.33"}, {MatchClass::Four, "1 in 1,032.40"},
      {MatchClass::Three, "1 in 56.66"},
  };
  ASSERT_EQ(kPrizeClasses.size(), std::size(kOdds));
  for (std::size_t i = 0; i < kPrizeClasses.size(); ++i) {
    EXPECT_EQ(kPrizeClasses[i], kOdds[i].first);
    EXPECT_EQ(OddsText(kOdds[i].first), kOdds[i].second);
  }
}

TEST(CheckNumbers, NumbersAsText) {
  EXPECT_EQ(GroupedDigits(0), "0");
  EXPECT_EQ(GroupedDigits(999), "999");
  EXPECT_EQ(GroupedDigits(1000), "1,000");
  EXPECT_EQ(GroupedDigits(13983816), "13,983,816");
  EXPECT_EQ(FixedText(0, 2, 3), "0.00");
  EXPECT_EQ(FixedText(807.628, 2, 3), "807.63");
  EXPECT_EQ(FixedText(0.0125920, 2, 3), "0.0126");
  EXPECT_EQ(FixedText(0.0000588535, 2, 3), "0.0000589");
  EXPECT_EQ(FixedText(1e-12, 2, 3), "0.000000000");  // never more than nine decimals
  EXPECT_EQ(GroupedFixedText(0.0000588535, 2, 3), "0.0000589");
  EXPECT_EQ(GroupedFixedText(999.996, 2, 3), "1,000.00");
  EXPECT_EQ(GroupedFixedText(123456, 2, 3), "123,456.00");
  EXPECT_EQ(GroupedFixedText(21448254.48, 2, 3), "21,448,254.48");
}

TEST(CheckNumbers, TablesAsText) {
  const MatchStats stats = CheckNumbers(kFixture, kPicked, 6);
  EXPECT_EQ(MatchTableText(stats),
            "Matched\tDraws\tExpected\n"
            "6\t1\t0.000000930\n"
            "5 + bonus\t1\t0.00000558\n"
            "5\t1\t0.000234\n"
            "4\t2\t0.0126\n"
            "3\t2\t0.229\n"
            "2 or fewer\t6\t12.76\n");
  const std::string best = BestMatchesText(stats, kFixture);
  EXPECT_EQ(std::count(best.begin(), best.end(), '\n'), 11);
  EXPECT_EQ(best.substr(0, best.find('\n', best.find('\n') + 1) + 1),
            "Date\tMatched\tNumbers\tBonus\n"
            "1987-08-07\t2\t3 9 10 11 12 13\t1\n");  // draw 14, fourteen Fridays on
  EXPECT_EQ(best.substr(best.rfind('\n', best.size() - 2)),
            "\n1987-05-01\t6\t3 9 17 25 33 41\t7\n");
  EXPECT_NE(best.find("\n1987-05-22\t5 + bonus\t3 9 17 25 33 44\t41\n"), std::string::npos);
}

}  // namespace
}  // namespace corvania
