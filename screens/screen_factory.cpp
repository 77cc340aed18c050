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

template <typename Screen>
AnalysisWindow* Make(int windowState, AnalysisWindow* parent) {
  return new Screen(parent, ScreenTitle(windowState));  // owned by its parent window
}

}  // namespace

AnalysisWindow* CreateScreen(int windowState, AnalysisWindow* parent) {
  switch (windowState) {
    case 1: return Make<FrequencyAnalyzerWindow>(windowState, parent);
    case 2: return Make<RegressionAnalyzerWindow>(windowState, parent);
    case 3: return Make<ConjunctionAnalyzerWindow>(windowState, parent);
    case 4: return Make<OverdueChartWindow>(windowState, parent);
    case 5: return Make<FrequencyChartSelectWindow>(windowState, parent);
    case 6: return Make<PatternsWindow>(windowState, parent);
    case 7: return Make<EntrySelectWindow>(windowState, parent);
    case 8: return Make<TrendGraphSelectWindow>(windowState, parent);
    case 9: return Make<SkippingHabitTableWindow>(windowState, parent);
    case 10: return Make<RandomGeneratorWindow>(windowState, parent);
    case 11: return Make<FrequencyChartWindow>(windowState, parent);
    case 12: return Make<TrendGraphWindow>(windowState, parent);
    case 13: return Make<EnterNewDataWindow>(windowState, parent);
    default: return nullptr;
  }
}

}  // namespace corvania
