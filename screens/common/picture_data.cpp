// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/picture_data.h"

#include <algorithm>
#include <charconv>

#include "history/calendar.h"
#include "history/counted_numbers.h"
#include "history/time_periods.h"

namespace corvania::picture_data {
namespace {

// Turns the figures behind each picture into tab-separated text: a header line, then rows that
// each end in a newline. The public functions build one string from top to bottom, passing numbers
// through the small append helpers, and the tables of one count per number share NumberCountText.
// The statistics come in ready-made, except that the regression table fits each period as it
// writes it. An absent value leaves its cell empty but keeps its tab, so the columns stay aligned.
void AppendInteger(std::string& text, long long value) {
  // The longest value, the most negative 64-bit integer, takes 20 characters. to_chars writes no
  // terminating zero, so the text ends at written.ptr.
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, written.ptr);
}

// Writes exactly `places` decimals, with a point whatever the locale, which std::to_string or a
// stream would not promise.
void AppendFixed(std::string& text, double value, int places) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  text.append(buffer, written.ptr);
}

// The numbers 1..49 with one whole count each, and what chance expects of each when it is
// given. `header` names the first two columns.
template <typename Counts>
std::string NumberCountText(const std::string& header, const Counts& counts,
                            const Expected& expected, int leftOut = 0) {
  std::string text = header;
  // These three titles must stay in step with the three cells appended to each row below; without
  // `expected` neither is written.
  if (expected) text += "\texpected\tlow\thigh";
  text += '\n';
  for (int n = 1; n <= 49; ++n) {
    // The default 0 matches no number, so all 49 rows appear; leaving out 17 gives 48.
    if (n == leftOut) continue;
    AppendInteger(text, n);
    text += '\t';
    AppendInteger(text, counts[static_cast<std::size_t>(n)]);
    if (expected) {
      for (const double value : {expected->expected, expected->Low(), expected->High()}) {
        text += '\t';
        AppendFixed(text, value, 2);
      }
    }
    text += '\n';
  }
  return text;
}

// The non-zero numbers of positions first..last - 1 of `record`, blank-separated.
void AppendNumbers(std::string& text, const DrawRecord& record, int first, int last) {
  // Tracks whether a number has been written rather than testing i, so skipped zeros leave no
  // stray blank: 0, 5, 0, 9 becomes "5 9".
  bool any = false;
  for (int i = first; i < last; ++i) {
    const int number = record[static_cast<std::size_t>(i)];
    if (number == 0) continue;
    if (any) text += ' ';
    AppendInteger(text, number);
    any = true;
  }
}

}  // namespace

std::string FrequencyText(const FrequencyStats& stats, const Expected& expected) {
  return NumberCountText("number\tcount", stats.counts, expected);
}

std::string ConjunctionText(const ConjunctionStats& stats, int testedNumber,
                            const Expected& expected) {
  return NumberCountText("number\tdrawn with " + std::to_string(testedNumber), stats.counts,
                         expected, testedNumber);
}

std::string OverdueText(const OverdueStats& stats) {
  std::string text = "number\tscore\trating\n";
  for (int n = 1; n <= 49; ++n) {
    const auto i = static_cast<std::size_t>(n);
    AppendInteger(text, n);
    text += '\t';
    // One shift is taken from all the scores, so their order and the distances between them stay
    // as they were.
    AppendFixed(text, stats.scores[i] - stats.shift, 4);
    text += '\t';
    // The bar height in pixels is turned back into a rating; the cast keeps the fraction that a
    // whole-number division would drop.
    AppendFixed(text, static_cast<double>(stats.heights[i]) / kOverdueRatingPixels, 2);
    text += '\n';
  }
  return text;
}

// Writes two tables with a blank line between them: one row per period, then the series of hits
// the fits were made from.
std::string RegressionText(const regression::HitSeries& hits, int bonusMode) {
  std::string text =
      "period\tdraws\tcorrelation\tdetermination %\tfactor\tfrequency %\texpected %\n";
  for (int period = 1; period <= regression::kPeriodCount; ++period) {
    const regression::PeriodRegression fit = regression::RegressPeriod(hits, period);
    text += PeriodTitle(period);
    text += '\t';
    AppendInteger(text, fit.draws);
    text += '\t';
    if (fit.correlation) AppendFixed(text, *fit.correlation, 4);
    text += '\t';
    // The square of the correlation as a percentage: 0.1 gives 1.000. Its sign is lost here and
    // shows only in the column before.
    if (fit.correlation) AppendFixed(text, 100 * *fit.correlation * *fit.correlation, 3);
    text += '\t';
    // The slope is scaled by 1000 so that two decimals still show something: 0.00123 is written as
    // 1.23.
    AppendFixed(text, 1000 * fit.slope, 2);
    text += '\t';
    AppendFixed(text, 100 * fit.meanY, 2);
    text += '\t';
    // The chance of a number in a fair draw, the same in each row: 14.29 with seven counted
    // numbers, 12.24 with six.
    AppendFixed(text, 100.0 * bonusMode / 49, 2);
    text += '\n';
  }
  text += "\ndraw\tdrawn\n";
  for (int row = 1; row <= kRingSize; ++row) {
    AppendInteger(text, row);
    text += '\t';
    AppendInteger(text, hits[static_cast<std::size_t>(row)]);
    text += '\n';
  }
  return text;
}

std::string SkipTableText(const SkipCounts& counts) {
  std::string text = "skip\tcount\n";
  for (int s = 0; s < kSkipCells; ++s) {
    AppendInteger(text, s);
    if (s == kLongSkipCell) text += " or more";
    text += '\t';
    AppendInteger(text, counts[static_cast<std::size_t>(s)]);
    text += '\n';
  }
  return text;
}

std::string PatternsText(const WorkTableRows& workTable, int testedNumber, int bonusMode) {
  std::string text = "draw\tnumbers\tdrawn " + std::to_string(testedNumber) + "\n";
  for (int row = 1; row <= kRingSize; ++row) {
    const DrawRecord& record = workTable[static_cast<std::size_t>(row)];
    AppendInteger(text, row);
    text += '\t';
    // bonusMode also serves as the end position: 6 stops before the bonus number and 7 takes it
    // in, matching what IsCounted is asked below.
    AppendNumbers(text, record, 0, bonusMode);
    text += '\t';
    text += IsCounted(record, testedNumber, bonusMode) ? "yes" : "no";
    text += '\n';
  }
  return text;
}

std::string FrequencyChartText(const FrequencyChartStats& stats, const Expected& expected) {
  return NumberCountText("number\tcount", stats.count, expected);
}

std::string TrendText(const TrendGraph& graph, std::span<const DrawRecord> archive,
                      int testedNumber, int bonusMode) {
  std::string text = "date\tdrawn\tlevel\n";
  for (std::size_t i = 0; i < graph.points.size(); ++i) {
    // Point i belongs to draw startDraw + i, so `archive` must be the full history, indexed from
    // its first draw, and reach as far as the last point.
    const int draw = graph.startDraw + static_cast<int>(i);
    text += IsoDateText(DateOfDraw(draw));
    text += '\t';
    text += IsCounted(archive[static_cast<std::size_t>(draw)], testedNumber, bonusMode) ? "1" : "0";
    text += '\t';
    // Picture y grows downwards, so subtracting from the origin makes a point 3 pixels above it
    // read 3 and one below it negative.
    AppendInteger(text, kTrendOrigin.y - graph.points[i].y);
    text += '\n';
  }
  return text;
}

std::string DrawText(const std::string& isoDate, const DrawRecord& record) {
  std::string text = "date\tnumbers\tbonus\n" + isoDate + '\t';
  // The bonus number always gets its own column here, whatever the bonus setting; a record of
  // zeros leaves both cells empty.
  AppendNumbers(text, record, 0, 6);
  text += '\t';
  AppendNumbers(text, record, 6, 7);
  text += '\n';
  return text;
}

// Taken by value so that sorting leaves the caller's order alone. Duplicates keep a row each, and
// an empty set gives just the header.
std::string NumberSetText(std::vector<int> numbers) {
  std::ranges::sort(numbers);
  std::string text = "number\n";
  for (const int n : numbers) {
    AppendInteger(text, n);
    text += '\n';
  }
  return text;
}

}  // namespace corvania::picture_data
