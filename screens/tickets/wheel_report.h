// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the program says about a wheel, made in one job on a worker thread: the
// lines (made for the pool, or read from a file), the proof of the guarantee, the lower
// bound, and the exact comparison with as many random lines. The Wheels screen and
// `corvania wheel` show the same report.

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screens/tickets/wheel.h"
#include "screens/tickets/wheel_bounds.h"
#include "screens/tickets/wheel_history.h"
#include "screens/tickets/wheel_odds.h"
#include "screens/tickets/wheel_verify.h"

namespace corvania {

// Why no wheel is made for the pool and the guarantee, in plain words, or nothing: fewer
// than 7 numbers, or more lines needed than a wheel may have.
std::optional<std::string> WhyNoWheel(NumberMask pool, Guarantee g);
// What is said when no wheel of at most kMostWheelLines lines was found for `pool` and `g`.
std::string NoWheelFound(NumberMask pool, Guarantee g);

// The job's progress: which step it is at, and how far that step has come.
enum class WheelStep : int { Making, Checking, Comparing };
struct WheelProgress {
  WorkProgress work;
  std::atomic<int> step{static_cast<int>(WheelStep::Making)};
};
// "Making the wheel", "Checking the guarantee", "Working out the odds".
std::string_view StepName(WheelStep step);

struct WheelReport {
  NumberMask pool = 0;
  Guarantee guarantee{};
  std::vector<NumberMask> lines;
  bool imported = false;
  std::string how;  // how the lines were made; empty for imported ones
  LowerBound bound;
  GuaranteeCheck check;
  WheelOdds odds;
  RandomLinesOdds random;
};

// Makes the wheel for `pool` and `g` (WhyNoWheel says nothing against them) and reports
// on it; nothing when cancelled, or when the wheel found has more lines than a wheel may.
std::optional<WheelReport> MakeWheelReport(NumberMask pool, Guarantee g, WheelProgress& progress);
// Reports on lines from a file, checked for `g` on the pool of the numbers they use;
// nothing when cancelled.
std::optional<WheelReport> ReportOnLines(std::vector<NumberMask> lines, Guarantee g,
                                         WheelProgress& progress);

// "41 lines on 30 numbers, 3 if 6".
std::string WheelTitle(const WheelReport& report);
// What is known of the fewest lines: "No wheel has fewer lines: 19 is the lower bound.",
// "Lower bound: 19 lines." and, for a pool with a published record, the record.
std::string BoundSentence(const WheelReport& report);
// The one plain sentence on what a wheel changes.
inline constexpr std::string_view kSpreadSentence =
    "A wheel changes how the wins spread over the draws, not the odds of any line.";

// The report as text for copying and for the command line, in sections separated by an
// empty line: the figures ("Figure\tValue": pool, guarantee, lines, how, lower bound,
// check), the comparison with random lines, the history over `history`, and the lines
// ("Line" and one line of six numbers a row).
std::string WheelReportText(const WheelReport& report, const WheelHistory& history);

}  // namespace corvania
