#include "screens/period/conjunction_analyzer_window.h"

#include "history/draw_store.h"
#include "screens/period/bar_chart.h"
#include "screens/period/conjunction_stats.h"
#include "screens/screen_buttons.h"
#include "screens/text_format.h"

namespace corvania {
namespace {

// "Number:" with the tested number, "Drawn:" with how often it was drawn, and
// "Bonus Numbers:" before the bonus word.
void DrawHeader(Dc& dc, int testedNumber, int drawn) {
  dc.SetTextColor(palette::Yellow);
  dc.TextOut(480, 5, RightAligned(testedNumber, 2));
  dc.TextOut(558, 5, RightAligned(drawn, 3));
  dc.SetTextColor(palette::Purple);
  dc.TextOut(420, 5, "Number:");
  dc.TextOut(510, 5, "Drawn:");
  dc.TextOut(45, 5, "Bonus Numbers:");
  dc.TextOut(590, 5, drawn == 1 ? "Time" : "Times");
}

// Only the values that are multiples of the label step get a tick, with the value beside
// it, up to y 340 above the base.
void DrawValueLabels(Dc& dc, const CountScale& axis) {
  dc.SetTextColor(palette::Purple);
  for (int k = 1; k * axis.scale < 360; ++k) {
    const int y = k * axis.scale;
    const int value = axis.lo + k;
    if (value % axis.labelStep != 0 || y >= 340) continue;
    dc.TextOut(8, 347 - y, RightAligned(value, 3));
    DrawLine(dc, 36, bar_chart::kBaseY - y, 40, bar_chart::kBaseY - y, PenStyle::Solid, 1,
             palette::Purple);
  }
  dc.TextOut(8, 348, RightAligned(axis.lo, 3));
}

// Every number's bar but the tested number's.
void DrawBars(Dc& dc, const ConjunctionStats& stats, int testedNumber) {
  const CountScale& axis = stats.axis;
  bar_chart::DrawCountBars(dc, palette::DarkBlue, 44,
                           [&](int n) -> std::optional<bar_chart::CountBar> {
                             if (n == testedNumber) return std::nullopt;
                             return bar_chart::CountBar{(stats.counts[n] - axis.lo) * axis.scale,
                                                        stats.counts[n] != axis.lo};
                           });
}

}  // namespace

ConjunctionAnalyzerWindow::ConjunctionAnalyzerWindow(AnalysisWindow* parent, const ScreenRow& row)
    : AnalysisWindow(parent, row, kBonusButtonsNarrow) {}

void ConjunctionAnalyzerWindow::OnLeftButtonDown(int x, int y) {
  ConjunctionClickX = static_cast<std::int16_t>(x);
  if (IsNumberClick(x, y)) {
    FullRepaint();
  } else {
    ConjunctionClickX = kNoClick;
  }
}

void ConjunctionAnalyzerWindow::Paint(Dc& dc) {
  SharedSettings& settings = Shared();
  dc.SetBkColor(palette::LightGrey);
  bar_chart::DrawFrame(dc);
  bar_chart::DrawBaseLine(dc);
  // The accepted click stays pending, so every later paint selects its number again.
  if (ConjunctionClickX < 650) {
    settings.TestedNumber = static_cast<std::int16_t>(NumberAtClick(ConjunctionClickX));
  }
  const int tested = settings.TestedNumber;
  bar_chart::DrawNumberLabels(dc, palette::DarkRed, tested, palette::Yellow);
  dc.SetTextColor(palette::Blue);
  dc.TextOut(160, 5, bar_chart::BonusText(settings.BonusMode));
  bar_chart::DrawValueAxis(dc);
  dc.SetTextColor(palette::DarkRed);
  dc.TextOut(230, 5, bar_chart::PeriodTitle(settings.TimePeriod));

  const ConjunctionStats stats =
      ComputeConjunctionStats(History().WorkTable, settings.TimePeriod, settings.BonusMode, tested);
  DrawHeader(dc, tested, stats.drawn);
  DrawValueLabels(dc, stats.axis);
  DrawBars(dc, stats, tested);
}

}  // namespace corvania
