#pragma once
// Fixture histories and picture checks shared by the bar chart tests.

#include <gtest/gtest.h>
#include <QRect>

#include <initializer_list>
#include <vector>

#include "history/draw_store.h"
#include "picture_text.h"
#include "screens/period/bar_chart.h"
#include "screens/period/frequency_stats.h"
#include "shell/surface.h"

namespace corvania::bar_chart_testing {

using testing_support::ShowsText;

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

// The archive whose 208 draws give `table` as WorkTable.
inline std::vector<DrawRecord> ArchiveOf(const WorkTableRows& table) {
  return {table.begin() + 1, table.begin() + kRingSize + 1};
}

// The topmost pixel of number n's bar column in `colour` (from y 20 down to 356), or -1.
inline int BarTopPixel(const QImage& picture, int n, Rgb colour) {
  for (int y = 20; y <= 356; ++y) {
    if (PixelAt(picture, bar_chart::BarX(n), y) == colour) return y;
  }
  return -1;
}

// The row where a bar of `height` pixels has its topmost pixel (a line leaves out its end).
constexpr int ExpectedTopPixel(int height) { return height == 0 ? 355 : 355 - height + 1; }

inline bool HasColourIn(const QImage& picture, const QRect& area, Rgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (PixelAt(picture, x, y) == colour) return true;
    }
  }
  return false;
}

}  // namespace corvania::bar_chart_testing
