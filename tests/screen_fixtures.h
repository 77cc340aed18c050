// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixtures that a screen's tests share between the core's tests of its statistics and the
// tests of its window. No Qt here.

#include <vector>

#include "history/draw_store.h"
#include "screens/entry/entry_edit.h"

namespace corvania::testing_support {

// ---- The Regression Analyzer: the tested number drawn, or not, in chosen WorkTable rows.

constexpr int kTested = 7;
// Draws without, with (as a main number, in the sixth byte) and with (as the bonus
// number) the tested number.
constexpr DrawRecord kMiss{1, 2, 3, 4, 5, 6, 8};
constexpr DrawRecord kMainHit{1, 2, 3, 4, 5, 7, 8};
constexpr DrawRecord kBonusHit{1, 2, 3, 4, 5, 6, 7};

// WorkTable rows first..last (inclusive) holding `draw`.
struct Rows {
  int first, last;
  DrawRecord draw = kMainHit;
};

// The newest 208 draws, oldest first: kMiss everywhere except the given rows.
inline std::vector<DrawRecord> LastDraws(const std::vector<Rows>& rows) {
  std::vector<DrawRecord> draws(kRingSize, kMiss);
  for (const Rows& span : rows) {
    for (int row = span.first; row <= span.last; ++row) draws[row - 1] = span.draw;
  }
  return draws;
}

inline DrawHistory WorkTableOf(const std::vector<Rows>& rows) {
  DrawHistory history;
  const std::vector<DrawRecord> draws = LastDraws(rows);
  for (int row = 1; row <= kRingSize; ++row) history.WorkTable[row] = draws[row - 1];
  return history;
}

// ---- The Conjunction Analyzer: clicks, and the number each selects.

struct ClickCase {
  int x, y;
  int selects;  // 0: the click is ignored
};
inline constexpr ClickCase kClicks[] = {
    {44, 200, 0}, {633, 200, 0}, {300, 30, 0},   {300, 393, 0}, {45, 200, 1},
    {56, 200, 1}, {57, 200, 2},  {632, 200, 49}, {620, 31, 48}, {621, 392, 49},
};

// ---- Enter New Data: clicks on the grid and the click bands.

// The client point in the middle of number n's cell on the grid of Enter New Data.
struct ClientPoint {
  int x = 0, y = 0;
};
inline ClientPoint EntryCellCentre(int number) {
  return {41 * GridColumn(number) + 59, 39 * GridRow(number) + 158};
}

struct BandCase {
  int x, y;
  bool counts;
  int number;  // the number of the band, when the click counts
};

// The click area and the bands: 41 pixels wide from x = 38, 39 high from y = 140.
inline constexpr BandCase kBandCases[] = {
    {42, 160, false, 0},  {43, 160, true, 1},   {78, 160, true, 1},  {79, 160, true, 8},
    {323, 160, true, 43}, {324, 160, false, 0}, {60, 142, false, 0}, {60, 143, true, 1},
    {60, 178, true, 1},   {60, 179, true, 2},   {60, 410, true, 7},  {60, 411, false, 0},
    {323, 410, true, 49}, {43, 143, true, 1},   {200, 30, false, 0}, {500, 200, false, 0},
};

}  // namespace corvania::testing_support
