// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/chance/chance_overlay_stats.h"

#include <algorithm>
#include <cmath>

#include "screens/chance/chance_stats.h"

namespace corvania::chance {
namespace {

ChanceBand BinomialBand(int trials, double chance) {
  return {trials * chance, std::sqrt(trials * chance * (1 - chance))};
}

int RecordedCount(std::span<const DrawRecord> draws) {
  return static_cast<int>(std::count_if(
      draws.begin(), draws.end(), [](const DrawRecord& draw) { return !IsZeroRecord(draw); }));
}

}  // namespace

ChanceBand NumberCountBand(int recordedDraws, int bonusMode) {
  return BinomialBand(recordedDraws, static_cast<double>(bonusMode) / kNumbers);
}

// A fair draw's k counted numbers are a uniform choice of k of the 49. Given that the
// tested number is among them, the other k - 1 are a uniform choice of k - 1 of the
// remaining 48, so any other number is among them with chance (k - 1) / 48, draw by draw
// independently. Over the d draws that hold the tested number, the count shared with
// another number is therefore Binomial(d, (k - 1) / 48): E = d (k - 1) / 48 and
// sigma = sqrt(d q (1 - q)), q = (k - 1) / 48.
// The band is taken given d, which the screen shows, rather than over all n draws of the
// period (E = n k (k - 1) / (49 * 48)): how often the tested number itself was drawn moves
// all 48 bars up or down together, and that is the Frequency Analyzer's question, not
// this screen's.
ChanceBand ConjunctionCountBand(int drawsWithTested, int bonusMode) {
  return BinomialBand(drawsWithTested, static_cast<double>(bonusMode - 1) / (kNumbers - 1));
}

ChanceBand FrequencyAnalyzerBand(const WorkTableRows& workTable, int timePeriod, int bonusMode) {
  return NumberCountBand(RecordedCount(PeriodRows(workTable, timePeriod)), bonusMode);
}

ChanceBand ConjunctionAnalyzerBand(const ConjunctionStats& stats, int bonusMode) {
  return ConjunctionCountBand(stats.drawn, bonusMode);
}

ChanceBand FrequencyChartBand(std::span<const DrawRecord> archive, int endDraw, int bonusMode) {
  const auto counted = archive.first(static_cast<std::size_t>(endDraw) + 1);
  return NumberCountBand(RecordedCount(counted), bonusMode);
}

}  // namespace corvania::chance
