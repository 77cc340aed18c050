// SPDX-License-Identifier: GPL-3.0-or-later
// The Regression Analyzer's statistics: the hit series, the least-squares fit of each
// period against values worked out by hand, and the texts of a row.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "history/draw_store.h"
#include "screens/period/regression_stats.h"
#include "tests/screen_fixtures.h"

namespace corvania {
namespace {

using namespace regression;
using namespace testing_support;

std::vector<int> HitRows(const HitSeries& hits) {
  std::vector<int> rows;
  for (int row = 1; row <= kRingSize; ++row) {
    if (hits[row] == 1) rows.push_back(row);
  }
  return rows;
}

TEST(RegressionHitSeries, CountsTheBonusNumberOnlyWhenIncluded) {
  const DrawHistory history = WorkTableOf({{1, 1}, {9, 9, kBonusHit}, {208, 208}});
  EXPECT_EQ(HitRows(HitSeriesOf(history, kTested, 7)), (std::vector<int>{1, 9, 208}));
  EXPECT_EQ(HitRows(HitSeriesOf(history, kTested, 6)), (std::vector<int>{1, 208}));
  EXPECT_EQ(HitRows(HitSeriesOf(history, 8, 6)), (std::vector<int>{}));
  EXPECT_EQ(HitRows(HitSeriesOf(history, 8, 7)).size(), 207u) << "8 is the bonus of all rows but 9";
}

TEST(RegressionHitSeries, IgnoresTheRowOfTheNextDraw) {
  DrawHistory history = WorkTableOf({});
  history.WorkTable[kNextDrawRow] = kMainHit;
  EXPECT_TRUE(HitRows(HitSeriesOf(history, kTested, 7)).empty());
}

// Every period's positions run 1..n: mean (n+1)/2 and Sxx = n(n^2-1)/12.
TEST(RegressionFit, PositionsRunOverThePeriodsDraws) {
  struct Expected {
    int period, firstRow, draws;
    double meanX, sxx;
  };
  const Expected periods[] = {
      {1, 1, 208, 104.5, 749892}, {2, 105, 104, 52.5, 93730}, {3, 157, 52, 26.5, 11713},
      {4, 183, 26, 13.5, 1462.5}, {5, 197, 12, 6.5, 143},
  };
  const HitSeries hits = HitSeriesOf(WorkTableOf({{100, 150}}), kTested, 7);
  for (const Expected& e : periods) {
    SCOPED_TRACE(e.period);
    const PeriodRegression fit = RegressPeriod(hits, e.period);
    EXPECT_EQ(fit.firstRow, e.firstRow);
    EXPECT_EQ(fit.draws, e.draws);
    EXPECT_DOUBLE_EQ(fit.meanX, e.meanX);
    EXPECT_NEAR(fit.sxx, e.sxx, 1e-6);
    EXPECT_NEAR(fit.sdX, std::sqrt(e.sxx / e.draws), 1e-9);
  }
}

// One period of a fixture history, with the fit, texts and line worked out by hand.
struct FitCase {
  const char* name;
  std::vector<Rows> rows;
  int bonusMode;
  int period;
  double meanY, sxy, syy, slope, intercept, endValue;
  std::optional<double> correlation;
  RegressionTexts texts;
  TrendLine line;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

const std::vector<FitCase> kFitCases = {
    {"NeverDrawn",
     {},
     7,
     1,
     0,
     0,
     0,
     0,
     0,
     0,
     std::nullopt,
     {"  --.---", "{--.---%}", "   0.00", " 0.00%", "{14.29%}"},
     {9, 297, 629, 297}},
    {"DrawnInEveryDraw",
     {{1, 208}},
     6,
     3,
     1,
     0,
     0,
     0,
     1,
     1,
     std::nullopt,
     {"  --.---", "{--.---%}", "   0.00", "100.00", "{12.24%}"},
     {477, 229, 629, 229}},
    // Drawn in every draw of the past year, never before: period 1 rises, period 2 is
    // undefined.
    {"DrawnInTheNewerHalf",
     {{105, 208}},
     7,
     1,
     0.5,
     5408,
     52,
     5408.0 / 749892,
     0.5 - 5408.0 / 749892 * 104.5,
     0.5 + 5408.0 / 749892 * 103.5,
     0.8660354,
     {"  0.8660", "{75.002%}", "   7.21", "50.00%", "{14.29%}"},
     {9, 701, 629, 297}},
    {"DrawnInTheNewerHalfPastYear",
     {{105, 208}},
     7,
     2,
     1,
     0,
     0,
     0,
     1,
     1,
     std::nullopt,
     {"  --.---", "{--.---%}", "   0.00", "100.00", "{14.29%}"},
     {321, 263, 629, 263}},
    // Rising: the last six of the past 6 weeks.
    {"RisingPast6Weeks",
     {{203, 208}},
     7,
     5,
     0.5,
     18,
     3,
     18.0 / 143,
     -0.3181818,
     1.1923077,
     0.8690482,
     {"  0.8690", "{75.524%}", " 125.87", "50.00%", "{14.29%}"},
     {597, 567, 629, 161}},
    {"RisingPast3Months",
     {{203, 208}},
     7,
     4,
     6.0 / 26,
     60,
     120.0 / 26,
     60 / 1462.5,
     -0.3230769,
     0.7435897,
     0.7302967,
     {"  0.7303", "{53.333%}", "  41.03", "23.08%", "{14.29%}"},
     {555, 482, 629, 195}},
    // Falling: the first six of the past 6 weeks.
    {"FallingPast6Weeks",
     {{197, 202}},
     6,
     5,
     0.5,
     -18,
     3,
     -18.0 / 143,
     1.3181818,
     -0.1923077,
     -0.8690482,
     {" -0.8690", "{75.524%}", "-125.87", "50.00%", "{12.24%}"},
     {597, -245, 629, 161}},
    // Hits at positions 3 and 10 of the past 6 weeks, symmetric about the middle: no
    // trend at all, a slope of exactly zero.
    {"SymmetricPast6Weeks",
     {{199, 199}, {206, 206}},
     7,
     5,
     2.0 / 12,
     0,
     5.0 / 3,
     0,
     2.0 / 12,
     2.0 / 12,
     0,
     {"  0.0000", "{ 0.000%}", "   0.00", "16.67%", "{14.29%}"},
     {597, 161, 629, 161}},
    // The bonus hit at the oldest draw of the past 6 weeks turns a rise into a fall.
    {"BonusIncluded",
     {{197, 197, kBonusHit}, {207, 207}},
     7,
     5,
     2.0 / 12,
     -1,
     5.0 / 3,
     -1.0 / 143,
     0.2121212,
     0.1282051,
     -0.0647750,
     {" -0.0648", "{ 0.420%}", "  -6.99", "16.67%", "{14.29%}"},
     {597, 138, 629, 161}},
    {"BonusExcluded",
     {{197, 197, kBonusHit}, {207, 207}},
     6,
     5,
     1.0 / 12,
     4.5,
     11.0 / 12,
     4.5 / 143,
     -0.1212121,
     0.2564103,
     0.3930418,
     {"  0.3930", "{15.448%}", "  31.47", " 8.33%", "{12.24%}"},
     {597, 262, 629, 161}},
};

class RegressionFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(RegressionFitTest, MatchesTheHandWorkedFit) {
  const FitCase& c = GetParam();
  const HitSeries hits = HitSeriesOf(WorkTableOf(c.rows), kTested, c.bonusMode);
  const PeriodRegression fit = RegressPeriod(hits, c.period);

  EXPECT_NEAR(fit.meanY, c.meanY, 1e-9);
  EXPECT_NEAR(fit.sxy, c.sxy, 1e-9);
  EXPECT_NEAR(fit.syy, c.syy, 1e-9);
  EXPECT_NEAR(fit.slope, c.slope, 1e-9);
  EXPECT_NEAR(fit.intercept, c.intercept, 1e-7);
  EXPECT_NEAR(fit.endValue, c.endValue, 1e-7);
  EXPECT_NEAR(fit.covariance, c.sxy / fit.draws, 1e-9);
  EXPECT_NEAR(fit.sdY, std::sqrt(c.syy / fit.draws), 1e-9);
  ASSERT_EQ(fit.correlation.has_value(), c.correlation.has_value());
  if (c.correlation) {
    EXPECT_NEAR(*fit.correlation, *c.correlation, 1e-7);
  }

  const RegressionTexts texts = TextsOf(fit, c.bonusMode);
  EXPECT_EQ(texts.correlation, c.texts.correlation);
  EXPECT_EQ(texts.determination, c.texts.determination);
  EXPECT_EQ(texts.factor, c.texts.factor);
  EXPECT_EQ(texts.frequency, c.texts.frequency);
  EXPECT_EQ(texts.expected, c.texts.expected);

  const TrendLine line = TrendLineOf(fit, c.period);
  EXPECT_EQ(line, c.line) << "(" << line.x1 << "," << line.y1 << ")-(" << line.x2 << "," << line.y2
                          << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, RegressionFitTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegressionTexts, FormatAsTheScreenShowsThem) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"r = -0.0299167", CorrelationText(-0.0299167), " -0.0299"},
      {"100 r^2 = 0.0895", DeterminationText(-0.0299167), "{ 0.090%}"},
      {"b = -0.000162", FactorText(-0.000162), "  -0.16"},
      {"mean 25/208", FrequencyText(25.0 / 208), "12.02%"},
      {"mean 1/12", FrequencyText(1.0 / 12), " 8.33%"},
      {"undefined r", CorrelationText(std::nullopt), "  --.---"},
      {"undefined r^2", DeterminationText(std::nullopt), "{--.---%}"},
      {"b = 0", FactorText(0), "   0.00"},
      {"mean 1, cut", FrequencyText(1), "100.00"},
      {"mean 0", FrequencyText(0), " 0.00%"},
      {"b = 10", FactorText(10), " ---.--"},
      {"b = -12.5", FactorText(-12.5), " ---.--"},
      {"b = 9.99", FactorText(9.99), "9990.00"},
      {"b = -9.99, cut", FactorText(-9.99), "-9990.0"},
      {"r = -0.5, r^2 two digits", DeterminationText(-0.5), "{25.000%}"},
      {"with bonus", ExpectedFrequencyText(7), "{14.29%}"},
      {"without bonus", ExpectedFrequencyText(6), "{12.24%}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvania-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A locale whose decimal separator is a comma: an installed one, else one compiled with
// localedef (from Debian's locales package) into `folder`, found through LOCPATH.
const char* CommaLocale(const std::string& folder) {
  const auto usable = [](const char* name) {
    return std::setlocale(LC_NUMERIC, name) != nullptr &&
           std::string_view(std::localeconv()->decimal_point) == ",";
  };
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (usable(name)) return name;
  }
  if (folder.empty()) return nullptr;
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' 2>/dev/null";
  if (std::system(command.c_str()) == -1) return nullptr;
  setenv("LOCPATH", folder.c_str(), 1);
  return usable("de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}

// Qt hands the user's locale to the C library at start-up; the screen still writes its
// numbers with a decimal point.
TEST(RegressionTexts, WriteADecimalPointWhateverTheLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const ScratchFolder locales;
  const char* comma = CommaLocale(locales.Path());
  if (comma == nullptr) {
    std::setlocale(LC_NUMERIC, previous.c_str());
    GTEST_SKIP() << "no locale with a decimal comma, and localedef could not make one";
  }
  // The rise of the past 6 weeks of the hand-worked fits above.
  const HitSeries hits = HitSeriesOf(WorkTableOf({{203, 208}}), kTested, 7);
  const RegressionTexts texts = TextsOf(RegressPeriod(hits, 5), 7);
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(texts.correlation, "  0.8690") << comma;
  EXPECT_EQ(texts.determination, "{75.524%}") << comma;
  EXPECT_EQ(texts.factor, " 125.87") << comma;
  EXPECT_EQ(texts.frequency, "50.00%") << comma;
}

}  // namespace
}  // namespace corvania
