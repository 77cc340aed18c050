/*
 * Draws the fixed parts of a chart for the numbers 1 to 49, and single bars and guide lines, at
 * set pixel positions on the Dc it is given. Nothing is kept between calls, so the caller's order
 * decides what lies on top. A separate lookup turns a time period into its title.
 */
#include "screens/period/bar_chart.h"

#include "screens/text_format.h"

namespace corvania::bar_chart {

void DrawFrame(Dc& dc) { FillBox(dc, 1, 1, 637, 439, 3, palette::Red); }

void DrawBaseLine(Dc& dc) {
  DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, palette::DarkGreen);
}

void DrawValueAxis(Dc& dc) { DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, palette::DarkGreen); }

void DrawNumberLabels(Dc& dc, Rgb colour, int highlighted, Rgb highlightColour) {
  const Rgb former = dc.TextColor();
  for (int n = 1; n <= 49; ++n) {
    // The two characters are stacked, so n = 49 puts 4 above 9 at x 623.
    const std::string digits = RightAligned(n, 2);
    const int x = 12 * n + 35;
    dc.SetTextColor(n == highlighted ? highlightColour : colour);
    dc.TextOut(x, 363, digits.substr(0, 1));
    dc.TextOut(x, 376, digits.substr(1, 1));
  }
  dc.SetTextColor(former);
}

void DrawBar(Dc& dc, int n, int height, Rgb colour) {
  const int x = BarX(n);
  DrawLine(dc, x, kBaseY, x, BarTop(height), PenStyle::Solid, 3, colour);
}

void DrawGuideLine(Dc& dc, int fromX, int n, int y) {
  DrawLine(dc, fromX, y, BarX(n), y, PenStyle::Dot, 1, palette::Magenta);
}

std::string_view PeriodTitle(int timePeriod) {
  static constexpr std::string_view kTitles[] = {
      "Past 2 Years - 208 Draws", "Past Year - 104 Draws",   "Past 6 Months - 52 Draws",
      "Past 3 Months - 26 Draws", "Past 6 Weeks - 12 Draws",
  };
  // Values outside 1..5 get an empty title instead of an index outside the array.
  if (timePeriod < 1 || timePeriod > 5) return {};
  return kTitles[timePeriod - 1];
}

}  // namespace corvania::bar_chart
