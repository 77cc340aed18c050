#include "screens/archive/trend_graph_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

// TestedNumber, BonusMode and the selected draw carry over from the calendar underneath.
TrendGraphWindow::TrendGraphWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 12;
  CreateButtons(*this, NumberStepButtons(1017));
  SetScreenStyle();
  LoadMenu(QStringLiteral("menu_2"));
}

}  // namespace corvania
