// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/archive/trend_graph_stats.h"

#include <algorithm>

#include "history/counted_numbers.h"

namespace corvania {
// Turns a stretch of the archive into the points of the trend line, and formats the draw count and
// end date shown beside it. TrendOf adds up y as a double and truncates just the stored copy, so
// rounding errors do not pile up over hundreds of draws.
TrendGraph TrendOf(const std::vector<DrawRecord>& archive, int drawLimit, int startDraw,
                   int testedNumber, int bonusMode) {
  TrendGraph graph;
  graph.startDraw = startDraw;
  graph.drawsLeft = drawLimit - startDraw;
  graph.endDraw = std::min(startDraw + kTrendMaxDraws, drawLimit) - 1;

  // Screen y grows downward, so a hit is negative: with bonusMode 7 it is 1 - 7 = -6, six pixels
  // up, which six misses cancel.
  const double hitStep = 1 - 49.0 / bonusMode;
  constexpr double kMissStep = 1;
  int x = kTrendOrigin.x;
  double y = kTrendOrigin.y;
  for (int j = startDraw; j <= graph.endDraw; ++j) {
    ++x;
    y += IsCounted(archive.at(j), testedNumber, bonusMode) ? hitStep : kMissStep;
    graph.points.push_back({x, static_cast<int>(y)});
  }
  return graph;
}

std::string DrawCountText(int drawsLeft) {
  if (drawsLeft > kTrendMaxDraws) return std::to_string(kTrendMaxDraws) + "  Draws";
  if (drawsLeft == 1) return "1 Draw";
  return std::to_string(drawsLeft) + "  Draws";
}

std::string EndDateText(const DrawDate& date) {
  std::string text = DateText(date);
  // The length of the day name is the index of the blank after it, 6 for "Friday", so the second
  // blank goes in there.
  text.insert(DayNames.at(date.weekday).size(), 1, ' ');
  return text;
}

}  // namespace corvania
