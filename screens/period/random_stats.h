// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digit shapes of the Random Numbers Generator's large figures.

#include <array>
#include <cstdint>

namespace corvania {

inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphColumns = 3;

// Digits 0..9, each seven rows from top to bottom. A row is held as a code 0..6 whose
// value + 1 gives the row's three cells as bits, the leftmost cell the highest bit:
// 0 "..#", 1 ".#.", 2 ".##", 3 "#..", 4 "#.#", 5 "##.", 6 "###".
inline constexpr std::array<std::array<std::uint8_t, kGlyphRows>, 10> DigitGlyphs{{
    {6, 4, 4, 4, 4, 4, 6},  // 0
    {1, 1, 1, 1, 1, 1, 1},  // 1
    {6, 4, 0, 1, 3, 3, 6},  // 2
    {6, 4, 0, 2, 0, 4, 6},  // 3
    {3, 4, 4, 6, 0, 0, 0},  // 4
    {6, 3, 3, 6, 0, 4, 6},  // 5
    {6, 4, 3, 3, 6, 4, 6},  // 6
    {6, 0, 0, 1, 1, 3, 3},  // 7
    {6, 4, 6, 1, 6, 4, 6},  // 8
    {6, 4, 6, 0, 0, 4, 6},  // 9
}};

// Whether cell (row 0..6, column 0..2, left to right) of `digit`'s glyph is lit.
constexpr bool IsGlyphCellLit(int digit, int row, int column) {
  const int cells = DigitGlyphs[digit][row] + 1;
  return ((cells >> (kGlyphColumns - 1 - column)) & 1) != 0;
}

}  // namespace corvania
