// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Trend Graph's line: from a start draw on, up to 600 draws, the line climbs by
// 49 / bonusMode - 1 pixels at each draw of the tested number and sinks by one pixel at
// each draw without it, so it stays level while the number is drawn at its expected rate.

#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/draw_store.h"

namespace corvania {

inline constexpr int kTrendMaxDraws = 600;

struct TrendPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TrendPoint&, const TrendPoint&) = default;
};

inline constexpr TrendPoint kTrendOrigin{7, 220};

struct TrendGraph {
  int startDraw = 0;
  int endDraw = 0;    // the last graphed draw
  int drawsLeft = 0;  // draws from the start draw to the last selectable one, both included
  // One point per graphed draw, x = 8, 9, ...; the line runs from kTrendOrigin through them.
  std::vector<TrendPoint> points;
};

// The line of `testedNumber` over the draws startDraw .. min(startDraw + 599, drawLimit - 1)
// of `archive`, looking at bytes 1..bonusMode of each record.
TrendGraph TrendOf(const std::vector<DrawRecord>& archive, int drawLimit, int startDraw,
                   int testedNumber, int bonusMode);

// "600  Draws" for more than 600 draws, "1 Draw" for one, else "N  Draws".
std::string DrawCountText(int drawsLeft);

// The date text with two blanks after the day name: "Friday  January  6, 1995".
std::string EndDateText(const DrawDate& date);

}  // namespace corvania
