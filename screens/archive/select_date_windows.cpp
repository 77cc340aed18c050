#include "screens/archive/select_date_windows.h"

#include "history/calendar.h"
#include "history/draw_store.h"
#include "screens/screen_buttons.h"

namespace corvania {

namespace {

// The draws the Frequency Chart and Trend Graph calendars can select: those of the
// built-in history.
constexpr std::int16_t kArchiveCursorLimit = 823;

// The WorkTable row of the newest draw.
constexpr std::int16_t kNewestRow = 208;

constexpr std::array<ButtonSpec, 6> kArchiveStepButtons{{
    {1021, "1 Draw Back", 10, 310, 150, 40},
    {1023, "8 Draws Back", 10, 350, 150, 40},
    {1025, "First Entered Draw", 10, 390, 150, 40},
    {1022, "1 Draw Ahead", 160, 310, 150, 40},
    {1024, "8 Draws Ahead", 160, 350, 150, 40},
    {1026, "Last Entered Draw", 160, 390, 150, 40},
}};

// The entry calendar reaches only the last 208 draws, so it has no "First Entered Draw".
constexpr std::array<ButtonSpec, 5> kEntryStepButtons{{
    {1021, "1 Draw Back", 10, 310, 150, 40},
    {1023, "8 Draws Back", 10, 350, 150, 40},
    {1022, "1 Draw Ahead", 160, 310, 150, 40},
    {1024, "8 Draws Ahead", 160, 350, 150, 40},
    {1026, "Last Entered Draw", 10, 390, 300, 40},
}};

void CreateSelectDateButtons(PlatformWindow& window, const char* openCaption,
                             std::span<const ButtonSpec> stepButtons) {
  const std::array<ButtonSpec, 2> top{{
      {1020, openCaption, 318, 310, 310, 60},
      {1013, "Exit", 318, 370, 310, 60},
  }};
  CreateButtons(window, top);
  CreateButtons(window, stepButtons);
}

}  // namespace

FrequencyChartSelectWindow::FrequencyChartSelectWindow(AnalysisWindow* parent,
                                                       const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 5;
  CreateSelectDateButtons(*this, "View Chart", kArchiveStepButtons);
  SetScreenStyle();
  LoadMenu(QStringLiteral("menu5"));
  CalendarState& calendar = Calendar();
  calendar.DrawCursor = kArchiveCursorLimit - 1;
  calendar.CursorLimit = kArchiveCursorLimit;
}

EntrySelectWindow::EntrySelectWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 7;
  CreateSelectDateButtons(*this, "Enter/Change Data", kEntryStepButtons);
  SetScreenStyle();
  LoadMenu(QStringLiteral("menu7"));
  CalendarState& calendar = Calendar();
  const std::int16_t totalDraws = History().TotalDraws;
  calendar.EntryRow = kNewestRow;
  calendar.EntryTotal = totalDraws;
  calendar.DrawCursor = static_cast<std::int16_t>(totalDraws - 1);
}

TrendGraphSelectWindow::TrendGraphSelectWindow(AnalysisWindow* parent, const QString& title)
    : AnalysisWindow(parent, title) {
  Shared().WindowState = 8;
  CreateSelectDateButtons(*this, "View Graph", kArchiveStepButtons);
  SetScreenStyle();
  LoadMenu(QStringLiteral("menu8"));
  CalendarState& calendar = Calendar();
  calendar.CursorLimit = kArchiveCursorLimit;
  calendar.DrawCursor = 0;
}

}  // namespace corvania
