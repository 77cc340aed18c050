// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics of the Regression Analyzer: which of the last 208 draws hit the tested
// number, and for each of the five time periods the least-squares line of that 0/1
// series against the draw's position in the period, with the texts the screen shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "history/draw_store.h"

namespace corvania::regression {

inline constexpr int kPeriodCount = 5;

// hit[i] for WorkTable rows i = 1..208: 1 when the tested number is one of the first
// `bonusMode` bytes of the row, else 0. Index 0 is unused.
using HitSeries = std::array<std::uint8_t, kRingSize + 1>;

HitSeries HitSeriesOf(const DrawHistory& history, int testedNumber, int bonusMode);

// The x of WorkTable row i's tick and hit line: 9 for the oldest draw, 630 for the newest.
constexpr int RowX(int row) { return 3 * row + 6; }

// The least-squares line of one period p (1..5): position x = i - f + 1 for row i of the
// period's rows f..208, y = hit[i].
struct PeriodRegression {
  int firstRow = 0;  // f
  int draws = 0;     // n = 209 - f
  double meanX = 0, meanY = 0;
  double sxy = 0, sxx = 0, syy = 0;
  double slope = 0;      // b
  double intercept = 0;  // a
  double endValue = 0;   // e: the fitted value at position n
  double covariance = 0;
  double sdX = 0, sdY = 0;
  // Empty when the number was drawn in none or in all of the period's draws.
  std::optional<double> correlation;
};

PeriodRegression RegressPeriod(const HitSeries& hits, int period);

// The texts of a period's row, each exactly as many characters as the screen draws.
struct RegressionTexts {
  std::string correlation;    // 8 characters
  std::string determination;  // 9 characters: "{", 100 r^2, "%}"
  std::string factor;         // 7 characters: 1000 b
  std::string frequency;      // 6 characters: 100 * mean hit, "%"
  std::string expected;       // 8 characters
};

std::string CorrelationText(std::optional<double> correlation);
std::string DeterminationText(std::optional<double> correlation);
std::string FactorText(double slope);
std::string FrequencyText(double meanHit);
// The share of numbers drawn per draw: 7/49 with the bonus number, 6/49 without.
std::string ExpectedFrequencyText(int bonusMode);

RegressionTexts TextsOf(const PeriodRegression& regression, int bonusMode);

// The line that pictures a period's trend: 270 pixels stand for a hit rate of 1. Its
// right end is fixed at the period's base; its left end, at the period's first draw, is
// offset by the fitted rise over the period.
struct TrendLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TrendLine&, const TrendLine&) = default;
};

// The y of period p's line base: 365 - 34 (p + 1).
constexpr int TrendLineBase(int period) { return 365 - 34 * (period + 1); }

TrendLine TrendLineOf(const PeriodRegression& regression, int period);

}  // namespace corvania::regression
