// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/archive/frequency_chart_stats.h"

#include <algorithm>

namespace corvania {
namespace {

constexpr double kAxisPixels = 331;
constexpr double kLeastScale = 0.1;
constexpr double kLeastLabelSpacing = 16;
// The axis is stepped value by value while the next value stays below kTickRoom pixels
// above the base; only the values below kHighestTick get a tick.
constexpr int kTickRoom = 350;
constexpr int kHighestTick = 335;

}  // namespace

int FrequencyChartStats::BarHeight(int n) const {
  return static_cast<int>((count.at(n) - lo) * scale);
}

FrequencyChartStats CountSinceFirstDraw(const std::vector<DrawRecord>& archive, int endDraw,
                                        int bonusMode) {
  FrequencyChartStats stats;
  for (int j = 0; j <= endDraw; ++j) {
    const DrawRecord& record = archive.at(j);
    for (int position = 0; position < bonusMode; ++position) ++stats.count[record[position]];
  }
  for (int n = 1; n <= 49; ++n) {
    stats.hi = std::max(stats.hi, stats.count[n]);
    stats.lo = std::min(stats.lo, stats.count[n]);
  }
  // Equal counts for every number leave no range to scale; the chart then shows them as
  // one count apart from the next value up.
  const int range = std::max(stats.hi - stats.lo, 1);
  stats.scale = std::max(kAxisPixels / range, kLeastScale);
  stats.labelStep =
      static_cast<std::int16_t>(static_cast<int>(kLeastLabelSpacing / stats.scale) + 1);
  return stats;
}

std::vector<AxisTick> CountAxisTicks(const FrequencyChartStats& stats) {
  std::vector<AxisTick> ticks;
  int height = 0;
  double accumulated = 0;
  int value = stats.lo;
  while (height + stats.scale < kTickRoom) {
    accumulated += stats.scale;
    height = static_cast<int>(accumulated);
    ++value;
    if (height >= kHighestTick) continue;
    ticks.push_back({.value = value, .height = height, .labelled = value % stats.labelStep == 0});
  }
  return ticks;
}

}  // namespace corvania
