#include "screens/period/conjunction_analyzer_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

ConjunctionAnalyzerWindow::ConjunctionAnalyzerWindow(AnalysisWindow* parent,
                                                     const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 3;
  CreateButtons(*this, kBonusButtonsNarrow);
  SetScreenStyle();
  Shared().TimePeriod = 1;
  LoadMenu(QStringLiteral("menu3"));
}

}  // namespace corvania
