#include "screens/period/regression_analyzer_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

RegressionAnalyzerWindow::RegressionAnalyzerWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 2;
  CreateButtons(*this, NumberStepButtons(1013));
  SetScreenStyle();
  Shared().TimePeriod = 1;
  LoadMenu(QStringLiteral("menu2"));
}

}  // namespace corvania
