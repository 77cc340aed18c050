#include "screens/period/frequency_analyzer_window.h"

#include "history/draw_store.h"
#include "screens/period/bar_chart.h"
#include "screens/period/frequency_stats.h"
#include "screens/screen_buttons.h"
#include "screens/text_format.h"

namespace corvania {
namespace {

// Ticks at every count unit above the base value, up to y 335 above the base: a long one
// with its value where the value is a multiple of the label step, else a short one.
void DrawValueTicks(Dc& dc, const CountScale& axis) {
  dc.SetTextColor(palette::DarkBlue);
  for (int k = 1; k * axis.scale < 350; ++k) {
    const int y = k * axis.scale;
    if (y >= 335) break;
    const int value = axis.lo + k;
    const int tickY = bar_chart::kBaseY - y;
    if (value % axis.labelStep == 0) {
      dc.TextOut(8, 347 - y, RightAligned(value, 3));
      DrawLine(dc, 35, tickY, 39, tickY, PenStyle::Solid, 1, palette::Purple);
    } else {
      DrawLine(dc, 37, tickY, 39, tickY, PenStyle::Solid, 1, palette::Purple);
    }
  }
}

void DrawBars(Dc& dc, const FrequencyStats& stats) {
  const CountScale& axis = stats.axis;
  bar_chart::DrawCountBars(dc, palette::Purple, 41, [&](int n) {
    return std::optional(
        bar_chart::CountBar{(stats.counts[n] - axis.lo) * axis.scale, stats.counts[n] != axis.lo});
  });
}

}  // namespace

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(AnalysisWindow* parent, const ScreenRow& row)
    : AnalysisWindow(parent, row, kBonusButtonsWide) {}

void FrequencyAnalyzerWindow::Paint(Dc& dc) {
  const SharedSettings& settings = Shared();
  dc.SetBkColor(palette::LightGrey);
  bar_chart::DrawFrame(dc);
  bar_chart::DrawBaseLine(dc);
  bar_chart::DrawNumberLabels(dc, palette::Yellow);
  dc.SetTextColor(palette::Blue);
  dc.TextOut(265, 5, bar_chart::BonusText(settings.BonusMode));
  bar_chart::DrawValueAxis(dc);
  dc.SetTextColor(palette::DarkRed);
  dc.TextOut(450, 5, bar_chart::PeriodTitle(settings.TimePeriod));

  const FrequencyStats stats =
      ComputeFrequencyStats(History().WorkTable, settings.TimePeriod, settings.BonusMode);
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(150, 5, "Bonus Numbers:");
  DrawValueTicks(dc, stats.axis);
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(8, 350, RightAligned(stats.axis.lo, 3));
  DrawBars(dc, stats);
}

}  // namespace corvania
