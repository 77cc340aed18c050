#include "screens/entry/enter_new_data_window.h"

#include "history/calendar.h"
#include "screens/screen_buttons.h"

namespace corvania {

namespace {

constexpr std::array<ButtonSpec, 2> kButtons{{
    {1000, "Save New Data and Exit", 353, 67, 279, 80},
    {1017, "Exit without Saving", 353, 356, 279, 80},
}};

}  // namespace

EntryEditState& EntryEdit() {
  static EntryEditState state;
  return state;
}

// Starts editing the draw of the WorkTable row chosen on the calendar: one of the last
// 208 draws, or seven zeros for the next draw (row 209).
EnterNewDataWindow::EnterNewDataWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 13;
  SetScreenStyle();
  CreateButtons(*this, kButtons);
  EntryEditState& entry = EntryEdit();
  entry.EntryClickX = 0;
  entry.EntryClickY = 0;
  entry.EditBuffer = History().WorkTable[Calendar().EntryRow];
  LoadMenu(QStringLiteral("menu_3"));
}

}  // namespace corvania
