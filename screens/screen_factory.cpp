// Maps a window state to the screen type that shows it.

#include "screens/archive/frequency_chart_window.h"
#include "screens/archive/select_date_windows.h"
#include "screens/archive/trend_graph_window.h"
#include "screens/entry/enter_new_data_window.h"
#include "screens/period/conjunction_analyzer_window.h"
#include "screens/period/frequency_analyzer_window.h"
#include "screens/period/overdue_chart_window.h"
#include "screens/period/patterns_window.h"
#include "screens/period/random_numbers_window.h"
#include "screens/period/regression_analyzer_window.h"
#include "screens/period/skipping_habit_table_window.h"

namespace corvania {

namespace {

template <typename Window>
AnalysisWindow* Make(Screen windowState, AnalysisWindow* parent) {
  return new Window(parent, ScreenTitle(windowState));  // owned by its parent window
}

}  // namespace

AnalysisWindow* CreateScreen(Screen windowState, AnalysisWindow* parent) {
  switch (windowState) {
    case Screen::FrequencyAnalyzer: return Make<FrequencyAnalyzerWindow>(windowState, parent);
    case Screen::RegressionAnalyzer: return Make<RegressionAnalyzerWindow>(windowState, parent);
    case Screen::ConjunctionAnalyzer: return Make<ConjunctionAnalyzerWindow>(windowState, parent);
    case Screen::OverdueChart: return Make<OverdueChartWindow>(windowState, parent);
    case Screen::FrequencyChartSelectDate:
      return Make<FrequencyChartSelectWindow>(windowState, parent);
    case Screen::Patterns: return Make<PatternsWindow>(windowState, parent);
    case Screen::EnterDataSelectDate: return Make<EntrySelectWindow>(windowState, parent);
    case Screen::TrendGraphSelectDate: return Make<TrendGraphSelectWindow>(windowState, parent);
    case Screen::SkippingHabitTable: return Make<SkippingHabitTableWindow>(windowState, parent);
    case Screen::RandomNumbersGenerator: return Make<RandomGeneratorWindow>(windowState, parent);
    case Screen::FrequencyChart: return Make<FrequencyChartWindow>(windowState, parent);
    case Screen::TrendGraph: return Make<TrendGraphWindow>(windowState, parent);
    case Screen::EnterNewData: return Make<EnterNewDataWindow>(windowState, parent);
    default: return nullptr;
  }
}

}  // namespace corvania
