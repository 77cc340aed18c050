#include "screens/period/patterns_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

PatternsWindow::PatternsWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 6;
  CreateButtons(*this, kBonusButtonsNarrow);
  SetScreenStyle();
  // Reset as on every period screen; the picture always shows the last 208 draws.
  Shared().TimePeriod = 1;
  LoadMenu(QStringLiteral("menu6"));
}

}  // namespace corvania
