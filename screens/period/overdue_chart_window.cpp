#include "screens/period/overdue_chart_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

OverdueChartWindow::OverdueChartWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 4;
  CreateButtons(*this, kBonusButtonsWide);
  SetScreenStyle();
  // Reset as on every period screen, though the chart itself ignores the period.
  Shared().TimePeriod = 1;
  LoadMenu(QStringLiteral("menu4"));
}

}  // namespace corvania
