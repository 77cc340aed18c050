// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the 49-number bar chart puts its bars, and the graduation marks of a count chart's
// value axis: what the statistics and the drawing both speak of. No drawing here.

namespace corvania {

namespace bar_chart {

inline constexpr int kBaseY = 355;  // bars rise from here

// x of number n's bar (1..49): 51, 63, ..., 627.
constexpr int BarX(int n) { return 12 * n + 39; }

// The y of the top of a bar `height` pixels high: 355 - height, or 356 for no height,
// which leaves a one-pixel stub at the base.
constexpr int BarTop(int height) { return height == 0 ? kBaseY + 1 : kBaseY - height; }

}  // namespace bar_chart

// The value `value` stands `height` pixels above the chart's base; a labelled value is
// written beside a long tick, the others get a short one or none.
struct AxisTick {
  int value = 0;
  int height = 0;
  bool labelled = false;
  friend bool operator==(const AxisTick&, const AxisTick&) = default;
};

}  // namespace corvania
