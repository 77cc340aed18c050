#include "screens/archive/frequency_chart_window.h"

#include <string>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "screens/archive/frequency_chart_stats.h"
#include "screens/period/bar_chart.h"
#include "screens/screen_buttons.h"
#include "screens/text_format.h"
#include "shell/surface.h"

namespace corvania {

namespace {

constexpr std::array<ButtonSpec, 3> kButtons{{
    {ButtonId::BonusIncluded, "Bonus INCL", 373, 396, 95, 40},
    {ButtonId::BonusExcluded, "Bonus EXCL", 468, 396, 95, 40},
    {ButtonId::ExitSecondLevel, "Exit", 563, 396, 70, 40},
}};

// The count axis stands at x 40; its labels end left of the ticks.
constexpr int kLabelX = 3;
constexpr int kLongTickX = 35;
constexpr int kShortTickX = 37;
constexpr int kTickEndX = 39;
constexpr int kGuideStartX = 41;

void DrawTitles(Dc& dc, int bonusMode, const std::string& caption) {
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(50, 5, "Number of Times Numbers Drawn");
  dc.TextOut(5, 395, "From:");
  dc.TextOut(22, 415, "To:");
  dc.TextOut(325, 5, "Bonus Numbers:");
  dc.SetTextColor(palette::Blue);
  dc.TextOut(440, 5, bar_chart::BonusText(bonusMode));
  dc.TextOut(51, 395, "Friday May 1, 1987");
  dc.TextOut(51, 415, caption);
}

// The graduation of the count axis, and the lowest count at its foot; in purple.
void DrawCountAxisGraduation(Dc& dc, const FrequencyChartStats& stats) {
  for (const CountAxisTick& tick : CountAxisTicks(stats)) {
    const int y = bar_chart::kBaseY - tick.height;
    if (tick.labelled) {
      dc.TextOut(kLabelX, y - 8, RightAligned(tick.value, 4));
    }
    DrawLine(dc, tick.labelled ? kLongTickX : kShortTickX, y, kTickEndX, y, PenStyle::Solid, 1,
             palette::Purple);
  }
  dc.TextOut(kLabelX, bar_chart::kBaseY, RightAligned(stats.lo, 4));
}

void DrawBars(Dc& dc, const FrequencyChartStats& stats) {
  bar_chart::DrawCountBars(dc, palette::Purple, kGuideStartX, [&](int n) {
    return std::optional(bar_chart::CountBar{stats.BarHeight(n), stats.count[n] != stats.lo});
  });
}

}  // namespace

// BonusMode and the selected draw carry over from the calendar underneath.
FrequencyChartWindow::FrequencyChartWindow(AnalysisWindow* parent, const ScreenRow& row)
    : AnalysisWindow(parent, row, kButtons) {}

void FrequencyChartWindow::Paint(Dc& dc) {
  const int bonusMode = Shared().BonusMode;
  const CalendarState& calendar = Calendar();
  dc.SetBkColor(palette::LightGrey);
  bar_chart::DrawFrame(dc);
  bar_chart::DrawBaseLine(dc);
  bar_chart::DrawNumberLabels(dc, palette::Yellow);
  DrawTitles(dc, bonusMode, calendar.SelectedDateCaption);
  bar_chart::DrawValueAxis(dc);
  dc.SetTextColor(palette::Purple);
  const FrequencyChartStats stats =
      CountSinceFirstDraw(History().DrawArchive, calendar.DrawCursor, bonusMode);
  DrawCountAxisGraduation(dc, stats);
  DrawBars(dc, stats);
}

}  // namespace corvania
