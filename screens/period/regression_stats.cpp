// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/period/regression_stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "history/counted_numbers.h"
#include "history/text_format.h"

namespace corvania::regression {
namespace {

constexpr std::size_t kCorrelationWidth = 8;
constexpr std::size_t kDeterminationNumberWidth = 6;
constexpr std::size_t kDeterminationWidth = 9;
constexpr std::size_t kFactorWidth = 7;
constexpr std::size_t kFrequencyNumberWidth = 5;
constexpr std::size_t kFrequencyWidth = 6;

constexpr char kUndefinedCorrelation[] = "--.---";
constexpr char kLargeFactor[] = " ---.--";
constexpr double kLargeSlope = 10.0;
constexpr double kPixelsPerHitRate = 270.0;

// `value` in fixed point with `decimals` decimals, a minus sign before negative values.
// to_chars, not printf: the C library's numeric locale is the user's once Qt has started,
// and that would turn the decimal point into a comma in many languages.
std::string Fixed(double value, int decimals) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return {buffer, result.ptr};
}

// `text` cut at its end to the `width` characters the screen draws.
std::string Cut(std::string text, std::size_t width) {
  text.resize(std::min(text.size(), width));
  return text;
}

}  // namespace

HitSeries HitSeriesOf(const DrawHistory& history, int testedNumber, int bonusMode) {
  HitSeries hits{};
  for (int row = 1; row <= kRingSize; ++row) {
    hits[row] = IsCounted(history.WorkTable[row], testedNumber, bonusMode) ? 1 : 0;
  }
  return hits;
}

PeriodRegression RegressPeriod(const HitSeries& hits, int period) {
  PeriodRegression r;
  r.firstRow = PeriodFirstRow[period];
  r.draws = kNextDrawRow - r.firstRow;
  const double n = r.draws;

  int hitCount = 0;
  for (int row = r.firstRow; row <= kRingSize; ++row) hitCount += hits[row];
  r.meanX = (n + 1) / 2;
  r.meanY = hitCount / n;

  // Sxy = sum (x - mean x)(y - mean y) = sum (x - mean x) y, since the deviations of the
  // positions sum to zero. The deviations are whole or half numbers, so this form is
  // exact: a number without trend gets a slope of exactly 0, never a rounding residue
  // that would show as "-0.00" or tilt its line by a pixel.
  for (int row = r.firstRow; row <= kRingSize; ++row) {
    const double dx = (row - r.firstRow + 1) - r.meanX;
    const double dy = hits[row] - r.meanY;
    r.sxy += dx * hits[row];
    r.sxx += dx * dx;
    r.syy += dy * dy;
  }

  r.slope = r.sxy / r.sxx;
  r.intercept = r.meanY - r.slope * r.meanX;
  r.endValue = n * r.slope + r.intercept;
  r.covariance = r.sxy / n;
  r.sdX = std::sqrt(r.sxx / n);
  r.sdY = std::sqrt(r.syy / n);
  if (r.sdX != 0 && r.sdY != 0) r.correlation = (r.covariance / r.sdX) / r.sdY;
  return r;
}

std::string CorrelationText(std::optional<double> correlation) {
  const std::string number = correlation ? Fixed(*correlation, 4) : kUndefinedCorrelation;
  return Cut(PaddedLeft(number, kCorrelationWidth), kCorrelationWidth);
}

std::string DeterminationText(std::optional<double> correlation) {
  const std::string number =
      correlation ? Fixed(100 * *correlation * *correlation, 3) : kUndefinedCorrelation;
  return Cut("{" + PaddedLeft(number, kDeterminationNumberWidth) + "%}", kDeterminationWidth);
}

std::string FactorText(double slope) {
  const std::string number = std::abs(slope) < kLargeSlope ? Fixed(1000 * slope, 2) : kLargeFactor;
  return Cut(PaddedLeft(number, kFactorWidth), kFactorWidth);
}

std::string FrequencyText(double meanHit) {
  return Cut(PaddedLeft(Fixed(100 * meanHit, 2), kFrequencyNumberWidth) + "%", kFrequencyWidth);
}

std::string ExpectedFrequencyText(int bonusMode) {
  return bonusMode == 7 ? "{14.29%}" : "{12.24%}";
}

RegressionTexts TextsOf(const PeriodRegression& regression, int bonusMode) {
  return {CorrelationText(regression.correlation), DeterminationText(regression.correlation),
          FactorText(regression.slope), FrequencyText(regression.meanY),
          ExpectedFrequencyText(bonusMode)};
}

TrendLine TrendLineOf(const PeriodRegression& regression, int period) {
  // Truncation toward zero, as every pixel position derived from a value.
  const int start = static_cast<int>(kPixelsPerHitRate * regression.intercept);
  const int end = static_cast<int>(kPixelsPerHitRate * regression.endValue);
  const int base = TrendLineBase(period);
  return {RowX(regression.firstRow), base + (end - start), 629, base};
}

}  // namespace corvania::regression
