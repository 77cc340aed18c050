// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers behind each screen's picture as tab-separated text, a header line naming
// the columns and one line per row, ready to paste into a spreadsheet (Ctrl+Shift+C and
// the event-script tool's `data`). Each text is made from the statistics the picture is
// drawn from; a count is written whole, a fraction with a point and fixed places.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/draw_store.h"
#include "screens/archive/frequency_chart_stats.h"
#include "screens/archive/trend_graph_stats.h"
#include "screens/chance/chance_overlay_stats.h"
#include "screens/period/conjunction_stats.h"
#include "screens/period/frequency_stats.h"
#include "screens/period/overdue_stats.h"
#include "screens/period/regression_stats.h"
#include "screens/period/skipping_stats.h"

namespace corvania::picture_data {

// What chance expects, given to the three count screens' texts while "Show What Chance
// Expects" is on: three more columns on every line, "expected" (E), "low" and "high" (the
// edges of the 95 % band, E -+ 1.96 sigma, as the chart draws them), with two places.
// Without it the texts have their two columns alone.
using Expected = std::optional<chance::ChanceBand>;

// The Frequency Analyzer: "number", "count"; 49 lines.
std::string FrequencyText(const FrequencyStats& stats, const Expected& expected = {});

// The Conjunction Analyzer: "number", "drawn with N" (N the tested number): for each of
// the other 48 numbers, the period's draws that hold both.
std::string ConjunctionText(const ConjunctionStats& stats, int testedNumber,
                            const Expected& expected = {});

// The "OVERDUE" Chart: "number", "score" (the score moved up so the lowest is 0, as the
// bars start), "rating" (the bar's height on the chart's 0..10 axis); 49 lines.
std::string OverdueText(const OverdueStats& stats);

// The Regression Analyzer: one line per time period 1..5 ("period", "draws",
// "correlation" (empty when undefined), "determination %", "factor" (1000 times the
// slope), "frequency %", "expected %"), an empty line, then the hit series "draw" 1..208
// (the oldest first) and "drawn" (1 or 0).
std::string RegressionText(const regression::HitSeries& hits, int bonusMode);

// The Skipping Habit Table: "skip", "count"; its 100 cells, the last "99 or more".
std::string SkipTableText(const SkipCounts& counts);

// "Patterns": "draw" 1..208 (the oldest first), "numbers" (the drawn numbers the chart
// shows, blank-separated; none for an unrecorded draw), "drawn N" (yes or no).
std::string PatternsText(const WorkTableRows& workTable, int testedNumber, int bonusMode);

// The Frequency Chart: "number", "count"; 49 lines.
std::string FrequencyChartText(const FrequencyChartStats& stats, const Expected& expected = {});

// The Trend Graph: "date" (ISO), "drawn" (1 or 0), "level" (how many pixels the line
// stands above its start after that draw); one line per graphed draw.
std::string TrendText(const TrendGraph& graph, std::span<const DrawRecord> archive,
                      int testedNumber, int bonusMode);

// One draw: "date" (ISO), "numbers" (the six main numbers, blank-separated), "bonus"; a
// number that is 0 (not recorded, or not yet entered) is left out.
std::string DrawText(const std::string& isoDate, const DrawRecord& record);

// The Random Numbers Generator: "number", then the set's numbers from the lowest.
std::string NumberSetText(std::vector<int> numbers);

}  // namespace corvania::picture_data
