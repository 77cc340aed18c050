// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws, working tables and histories made for the tests, and the comparison of two
// histories' tables. No Qt here: the core's tests use them too.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "history/draw_store.h"

namespace corvania::testing_support {

using WorkTableRows = decltype(DrawHistory::WorkTable);

// Six ascending main numbers and the bonus number.
inline DrawRecord Draw(std::initializer_list<int> mains, int bonus) {
  DrawRecord draw{};
  int i = 0;
  for (const int number : mains) draw[i++] = static_cast<std::uint8_t>(number);
  draw[6] = static_cast<std::uint8_t>(bonus);
  return draw;
}

// Draw j (0..6) of seven draws that hold every number exactly once: mains 7j+1..7j+6,
// bonus 7j+7.
inline DrawRecord CoverDraw(int j) {
  return Draw({7 * j + 1, 7 * j + 2, 7 * j + 3, 7 * j + 4, 7 * j + 5, 7 * j + 6}, 7 * j + 7);
}

// A WorkTable whose rows 1..208 all hold `draw`.
inline WorkTableRows TableOf(const DrawRecord& draw) {
  WorkTableRows table{};
  for (int row = 1; row <= kRingSize; ++row) table[row] = draw;
  return table;
}

// The same draw every time: 1..6 with bonus 7.
inline WorkTableRows SameDrawTable() { return TableOf(Draw({1, 2, 3, 4, 5, 6}, 7)); }

// Every number equally often in each of the five recency segments (rows 1..104, 105..156,
// 157..182, 183..196, 197..208): 14, 7, 3, 2 and 1 times, the rest of each segment
// unrecorded draws.
inline WorkTableRows EvenCoverTable() {
  WorkTableRows table{};
  const int coversPerSegment[] = {14, 7, 3, 2, 1};
  for (int p = 1; p <= 5; ++p) {
    const int first = PeriodFirstRow[p];
    for (int i = 0; i < 7 * coversPerSegment[p - 1]; ++i) table[first + i] = CoverDraw(i % 7);
  }
  return table;
}

// Rows 1..196 all draw 1..6 and 7; the last 12 rows are seven draws that hold every
// number once and five draws of 10..15 with bonus 16.
inline WorkTableRows RecentTwelveTable() {
  WorkTableRows table = SameDrawTable();
  for (int j = 0; j < 7; ++j) table[197 + j] = CoverDraw(j);
  for (int row = 204; row <= 208; ++row) table[row] = Draw({10, 11, 12, 13, 14, 15}, 16);
  return table;
}

// Every row draws 1..6 and 7, except four rows that hold 10: row 100 (outside the last
// six weeks), rows 200 and 205 (10 a main number) and row 208 (10 the bonus number).
inline WorkTableRows TenSometimesTable() {
  WorkTableRows table = SameDrawTable();
  table[100] = Draw({10, 11, 12, 14, 15, 16}, 17);
  table[200] = Draw({10, 20, 30, 40, 41, 42}, 43);
  table[205] = Draw({1, 2, 10, 11, 12, 13}, 20);
  table[208] = Draw({3, 4, 5, 6, 8, 9}, 10);
  return table;
}

// In the last six weeks, 49 is drawn eight times, each time with six other numbers, and
// every other number comes with it exactly once (as a main number or as the bonus).
inline WorkTableRows EvenPartnersTable() {
  WorkTableRows table = SameDrawTable();
  for (int j = 0; j < 8; ++j) {
    table[197 + j] = Draw({6 * j + 1, 6 * j + 2, 6 * j + 3, 6 * j + 4, 6 * j + 5, 49}, 6 * j + 6);
  }
  return table;
}

// The archive whose 208 draws give `table` as WorkTable.
inline std::vector<DrawRecord> ArchiveOf(const WorkTableRows& table) {
  return {table.begin() + 1, table.begin() + kRingSize + 1};
}

// The built-in history, loaded.
inline DrawHistory BuiltinHistory() {
  DrawHistory history;
  LoadHistory(history, BuiltinArchive());
  return history;
}

// The tables of `actual` are those of `expected`.
inline void ExpectSameTables(const DrawHistory& actual, const DrawHistory& expected) {
  EXPECT_EQ(actual.TotalDraws, expected.TotalDraws);
  EXPECT_EQ(actual.NewestIndex(), expected.NewestIndex());
  EXPECT_EQ(actual.WrapCount(), expected.WrapCount());
  EXPECT_TRUE(actual.DrawArchive == expected.DrawArchive);
  EXPECT_TRUE(actual.DrawRing == expected.DrawRing);
  EXPECT_TRUE(actual.WorkTable == expected.WorkTable);
}

}  // namespace corvania::testing_support
