#include "screens/period/frequency_analyzer_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 1;
  CreateButtons(*this, kBonusButtonsWide);
  SetScreenStyle();
  Shared().TimePeriod = 1;
  LoadMenu(QStringLiteral("menu1"));
}

}  // namespace corvania
