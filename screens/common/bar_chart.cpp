// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/bar_chart.h"

#include "history/text_format.h"

namespace corvania::bar_chart {

// Draws the pieces of the 49-number chart at fixed pixel positions, with bars, ticks and guide
// lines all measured through kBaseY, BarX or BarTop so that they line up. The calls share only the
// state of `dc`: the number labels change its text colour and put it back, while the graduation
// writes in whatever colour is selected. The frame fills its box, so it has to be drawn first.
void DrawFrame(Dc& dc) { FillBox(dc, 1, 1, 637, 439, 3, palette::Red); }

void DrawBaseLine(Dc& dc) {
  DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, palette::DarkGreen);
}

void DrawValueAxis(Dc& dc) { DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, palette::DarkGreen); }

void DrawNumberLabels(Dc& dc, Rgb colour, int highlighted, Rgb highlightColour) {
  const Rgb former = dc.TextColor();
  for (int n = 1; n <= 49; ++n) {
    const std::string digits = RightAligned(n, 2);
    // Four pixels left of BarX(n): number 1 is written at 47, under its bar at 51.
    const int x = 12 * n + 35;
    dc.SetTextColor(n == highlighted ? highlightColour : colour);
    dc.TextOut(x, 363, digits.substr(0, 1));
    dc.TextOut(x, 376, digits.substr(1, 1));
  }
  dc.SetTextColor(former);
}

void DrawGraduation(Dc& dc, std::span<const AxisTick> ticks, int lowest, const Graduation& style) {
  for (const AxisTick& tick : ticks) {
    if (!tick.labelled && style.shortTickX == 0) continue;
    // Height 100 gives y 255, level with the top of a bar of that height.
    const int y = kBaseY - tick.height;
    if (tick.labelled) dc.TextOut(style.labelX, y - 8, RightAligned(tick.value, style.labelWidth));
    DrawLine(dc, tick.labelled ? style.longTickX : style.shortTickX, y, style.tickEndX, y,
             PenStyle::Solid, 1, palette::Purple);
  }
  dc.TextOut(style.labelX, style.baseLabelY, RightAligned(lowest, style.labelWidth));
}

void DrawBar(Dc& dc, int n, int height, Rgb colour) {
  const int x = BarX(n);
  DrawLine(dc, x, kBaseY, x, BarTop(height), PenStyle::Solid, 3, colour);
}

void DrawGuideLine(Dc& dc, int fromX, int n, int y) {
  DrawLine(dc, fromX, y, BarX(n), y, PenStyle::Dot, 1, palette::Magenta);
}

}  // namespace corvania::bar_chart
