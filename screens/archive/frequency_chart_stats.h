// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Frequency Chart's counts: how often each number was drawn from the first draw up
// to the end draw, and the scale and graduation of the count axis.

#include <array>
#include <cstdint>
#include <vector>

#include "history/draw_store.h"
#include "screens/common/chart_geometry.h"

namespace corvania {

struct FrequencyChartStats {
  // count[n] for n = 1..49; count[0] collects the zeros of unrecorded draws.
  std::array<std::int16_t, 50> count{};
  std::int16_t hi = 1;
  std::int16_t lo = 32000;
  double scale = 0;  // pixels per count, at least 0.1
  std::int16_t labelStep = 1;

  // Pixels from the base up to the top of number n's bar.
  int BarHeight(int n) const;
};

// Counts bytes 1..bonusMode of the draws 0..endDraw of `archive`.
FrequencyChartStats CountSinceFirstDraw(const std::vector<DrawRecord>& archive, int endDraw,
                                        int bonusMode);

// The ticks of the count axis that are drawn, lowest first: the values lo + 1, lo + 2, ...,
// every labelStep-th labelled. Their heights are accumulated by adding the scale once per
// value, each truncated, so they follow the bars' heights.
std::vector<AxisTick> CountAxisTicks(const FrequencyChartStats& stats);

}  // namespace corvania
