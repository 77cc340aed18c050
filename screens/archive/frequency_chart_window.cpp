#include "screens/archive/frequency_chart_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

namespace {

constexpr std::array<ButtonSpec, 3> kButtons{{
    {1011, "Bonus INCL", 373, 396, 95, 40},
    {1012, "Bonus EXCL", 468, 396, 95, 40},
    {1017, "Exit", 563, 396, 70, 40},
}};

}  // namespace

// BonusMode and the selected draw carry over from the calendar underneath.
FrequencyChartWindow::FrequencyChartWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 11;
  CreateButtons(*this, kButtons);
  SetScreenStyle();
  LoadMenu(QStringLiteral("menu_1"));
}

}  // namespace corvania
