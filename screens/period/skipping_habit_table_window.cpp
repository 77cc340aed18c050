#include "screens/period/skipping_habit_table_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

SkippingHabitTableWindow::SkippingHabitTableWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 9;
  CreateButtons(*this, NumberStepButtons(1013));
  SetScreenStyle();
  Shared().TimePeriod = 1;
  LoadMenu(QStringLiteral("menu9"));
}

}  // namespace corvania
