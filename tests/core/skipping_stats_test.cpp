// SPDX-License-Identifier: GPL-3.0-or-later
// Skip counts of the Skipping Habit Table on small hand-made histories.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "history/draw_store.h"
#include "screens/period/skipping_stats.h"

namespace corvania {
namespace {

// ---------------------------------------------------------------------------------------
// Counting

constexpr int kTested = 20;
constexpr DrawRecord kWithout{1, 2, 3, 4, 5, 6, 7};
constexpr DrawRecord kAsMain{1, 2, 3, 4, 5, kTested, 7};
constexpr DrawRecord kAsBonus{1, 2, 3, 4, 5, 6, kTested};
constexpr DrawRecord kUnrecorded{};

// `size` draws without the tested number; the newest is index size - 1.
std::vector<DrawRecord> Quiet(int size = 300) { return std::vector<DrawRecord>(size, kWithout); }

std::vector<DrawRecord> DrawnAt(std::initializer_list<int> indices, int size = 300) {
  std::vector<DrawRecord> archive = Quiet(size);
  for (int i : indices) archive[i] = kAsMain;
  return archive;
}

// The expected table: cell -> count, every other cell 0.
SkipCounts Cells(std::initializer_list<std::pair<int, int>> cells) {
  SkipCounts counts{};
  for (const auto& [cell, count] : cells) counts[cell] = static_cast<std::int16_t>(count);
  return counts;
}

struct CountCase {
  const char* what;
  std::vector<DrawRecord> archive;
  int period;
  SkipCounts expected;
};

// 300 draws, newest index 299; period 5 counts the drawings at 288..299, period 3 at
// 248..299, period 1 at 92..299.
std::vector<CountCase> CountCases() {
  return {
      {"successive drawings have skip 0; the running skip follows", DrawnAt({0, 295, 296}), 5,
       Cells({{99, 1}, {0, 1}, {3, 1}})},
      {"a drawing inside the window measures its skip from one before the window",
       DrawnAt({0, 280, 292}), 5, Cells({{11, 1}, {7, 1}})},
      {"the running skip counts although the latest drawing is before the window",
       DrawnAt({0, 259}), 5, Cells({{40, 1}})},
      {"a number drawn in the newest draw has no running skip", DrawnAt({0, 290, 299}), 5,
       Cells({{99, 1}, {8, 1}})},
      {"a number never drawn has the whole history as its running skip", Quiet(), 3,
       Cells({{99, 1}})},
      {"skips of 98 and 99 draws: the last cell holds 99 and more", DrawnAt({0, 100, 199, 299}), 1,
       Cells({{99, 2}, {98, 1}})},
      {"an unrecorded draw is a draw in which the number was skipped",
       [] {
         std::vector<DrawRecord> archive = DrawnAt({290, 295});
         for (int i = 291; i < 295; ++i) archive[i] = kUnrecorded;
         return archive;
       }(),
       5, Cells({{99, 1}, {4, 2}})},
      {"period 6 leaves out the first draw but measures later skips from it", DrawnAt({0, 1, 5}), 6,
       Cells({{0, 1}, {3, 1}, {99, 1}})},
  };
}

TEST(SkipCounting, HandWorkedHistories) {
  for (const CountCase& c : CountCases()) {
    EXPECT_EQ(CountSkips(c.archive, kTested, 7, c.period), c.expected) << c.what;
  }
}

// A drawing just inside each period's window is counted, one just outside is not.
TEST(SkipCounting, EachPeriodWindowStartsAfterTheNewestMinusItsLength) {
  struct WindowCase {
    int period;
    int length;
  };
  constexpr WindowCase kWindows[] = {{1, 208}, {2, 104}, {3, 52}, {4, 26}, {5, 12}, {6, 299}};
  constexpr int kNewest = 299;
  for (const auto [period, length] : kWindows) {
    const int outside = kNewest - length;
    // The drawing at `outside` is left out; the one after it has skip 0; the running skip
    // is the rest of the window.
    const int running = length - 1;
    EXPECT_EQ(CountSkips(DrawnAt({outside, outside + 1}), kTested, 7, period),
              Cells({{0, 1}, {std::min(running, 99), 1}}))
        << "period " << period;
  }
}

TEST(SkipCounting, BonusModeDecidesWhetherTheBonusIsADrawing) {
  std::vector<DrawRecord> archive = DrawnAt({0, 297});
  archive[295] = kAsBonus;
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{99, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(CountSkips(archive, kTested, 6, 5), Cells({{99, 1}, {2, 1}}));
}

TEST(SkipCounting, WindowsEndAtTheNewestDrawOfAGrownHistory) {
  std::vector<DrawRecord> archive = DrawnAt({0, 288});
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{99, 1}, {11, 1}}));
  archive.push_back(kWithout);  // a new draw moves every window one draw on
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{12, 1}}));
  archive.push_back(kAsMain);
  EXPECT_EQ(CountSkips(archive, kTested, 7, 5), Cells({{12, 1}}));
  EXPECT_EQ(CountSkips(archive, kTested, 7, 6), Cells({{99, 1}, {12, 1}}));
}

}  // namespace
}  // namespace corvania
