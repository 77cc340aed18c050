#pragma once
// The Frequency Chart's counts: how often each number was drawn from the first draw up
// to the end draw, and the scale and graduation of the count axis.

#include <array>
#include <cstdint>
#include <vector>

#include "history/draw_store.h"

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

// A graduation mark of the count axis: the value lo + k stands `height` pixels above the
// base; every labelStep-th value is labelled with a long tick.
struct CountAxisTick {
  int value = 0;
  int height = 0;
  bool labelled = false;
  friend bool operator==(const CountAxisTick&, const CountAxisTick&) = default;
};

// The ticks that are drawn, lowest first. Their heights are accumulated by adding the
// scale once per value, each truncated, so they follow the bars' heights.
std::vector<CountAxisTick> CountAxisTicks(const FrequencyChartStats& stats);

}  // namespace corvania
