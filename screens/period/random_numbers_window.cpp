#include "screens/period/random_numbers_window.h"

#include "screens/screen_buttons.h"

namespace corvania {

namespace {

constexpr std::array<ButtonSpec, 2> kButtons{{
    {1019, "Generate New Random Numbers", 7, 386, 410, 50},
    {1013, "Exit", 417, 386, 215, 50},
}};

}  // namespace

// The generator reads no setting and leaves TimePeriod, TestedNumber and BonusMode alone.
RandomGeneratorWindow::RandomGeneratorWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 10;
  SetScreenStyle();
  CreateButtons(*this, kButtons);
  LoadMenu(QStringLiteral("menu0"));
}

}  // namespace corvania
