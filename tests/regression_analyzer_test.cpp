// The Regression Analyzer: the hit series, the least-squares fit of each period against
// values worked out by hand, the texts of a row, and the picture the screen draws.

#include <clocale>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "history/draw_store.h"
#include "screens/period/regression_stats.h"
#include "shell/surface.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace regression;
using namespace testing_support;

constexpr int kTested = 7;
// Draws without, with (as a main number, in the sixth byte) and with (as the bonus
// number) the tested number.
constexpr DrawRecord kMiss{1, 2, 3, 4, 5, 6, 8};
constexpr DrawRecord kMainHit{1, 2, 3, 4, 5, 7, 8};
constexpr DrawRecord kBonusHit{1, 2, 3, 4, 5, 6, 7};

// WorkTable rows first..last (inclusive) holding `draw`.
struct Rows {
  int first, last;
  DrawRecord draw = kMainHit;
};

// The newest 208 draws, oldest first: kMiss everywhere except the given rows.
std::vector<DrawRecord> LastDraws(const std::vector<Rows>& rows) {
  std::vector<DrawRecord> draws(kRingSize, kMiss);
  for (const Rows& span : rows) {
    for (int row = span.first; row <= span.last; ++row) draws[row - 1] = span.draw;
  }
  return draws;
}

DrawHistory WorkTableOf(const std::vector<Rows>& rows) {
  DrawHistory history;
  const std::vector<DrawRecord> draws = LastDraws(rows);
  for (int row = 1; row <= kRingSize; ++row) history.WorkTable[row] = draws[row - 1];
  return history;
}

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

// A locale whose decimal separator is a comma: an installed one, else one compiled with
// localedef (from Debian's locales package) into `folder`, found through LOCPATH.
const char* CommaLocale(const QString& folder) {
  const auto usable = [](const char* name) {
    return std::setlocale(LC_NUMERIC, name) != nullptr &&
           std::string_view(std::localeconv()->decimal_point) == ",";
  };
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (usable(name)) return name;
  }
  const QString target = QDir(folder).filePath("de_DE.UTF-8");
  if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", target}) < 0) return nullptr;
  qputenv("LOCPATH", folder.toLocal8Bit());
  return usable("de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}

// Qt hands the user's locale to the C library at start-up; the screen still writes its
// numbers with a decimal point.
TEST(RegressionTexts, WriteADecimalPointWhateverTheLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  QTemporaryDir locales;
  const char* comma = CommaLocale(locales.path());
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

// With the widest texts each field can show, every text of a row ends before the next
// one begins and the last stays inside the frame.
TEST(RegressionLayout, TextsOfARowStayClearOfEachOther) {
  struct Field {
    int x;
    std::vector<std::string> widest;
  };
  const std::vector<std::vector<Field>> rows = {
      {{10, {"Past 6 Months", "Past 3 Months"}},
       {130, {"Reg.Factor="}},
       {205, {"-125.87", " ---.--"}},
       {280, {"Cor="}},
       {310, {" -0.8690", "  --.---"}},
       {370, {"{75.524%}", "{--.---%}"}},
       {470, {"Freq="}},
       {510, {"100.00", "50.00%"}},
       {570, {"{14.29%}", "{12.24%}"}},
       {635, {}}},
      {{10, {"Tested Time-Period"}},
       {235, {"Bonus Numbers:"}},
       {350, {"Included", "Excluded"}},
       {500, {"Tested Number:"}},
       {610, {"49"}},
       {635, {}}},
      {{7, {"<-Two Years Back"}},
       {230, {"Frequency and Regression Chart"}},
       {569, {"Present->"}},
       {635, {}}},
  };
  for (const auto& row : rows) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      for (const std::string& text : row[i].widest) {
        EXPECT_LE(row[i].x + TextWidth(text), row[i + 1].x) << "\"" << text << "\"";
      }
    }
  }
  EXPECT_LE(TextHeight(), 15) << "rows of texts are 15 pixels apart";
}

// The screen on a fixture history: the tested number drawn in rows 100, 200, 204, 206
// and 207, and as the bonus number in row 150.
class RegressionScreenTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    LoadHistory(History(),
                LastDraws({{100, 100}, {150, 150, kBonusHit}, {200, 200}, {204, 204}, {206, 207}}));
    OpenMain();
    screen_ = OpenScreen(ButtonId::RegressionAnalyses);
    ASSERT_NE(screen_, nullptr);
    ASSERT_TRUE(Choose(screen_, TestNumberCommand(kTested)));
    screen_->UpdateWindow();
  }

  const QImage& Picture() const { return screen_->Picture(); }

  // The pixels of `text` drawn at (x,y) in `colour` on light grey match the picture.
  void ExpectTextAt(int x, int y, const std::string& text, Rgb colour) const {
    QImage expected = NewPicture();
    Dc dc(expected);
    dc.SetBkColor(palette::LightGrey);
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text);
    bool sawColour = false;
    for (int py = y; py < y + TextHeight(); ++py) {
      for (int px = x; px < x + TextWidth(text); ++px) {
        ASSERT_EQ(PixelAt(Picture(), px, py), PixelAt(expected, px, py))
            << "\"" << text << "\" at (" << px << "," << py << ")";
        sawColour = sawColour || PixelAt(expected, px, py) == colour;
      }
    }
    EXPECT_TRUE(sawColour) << "\"" << text << "\" has no pixel in its own colour";
  }

  AnalysisWindow* screen_ = nullptr;
};

TEST_F(RegressionScreenTest, DrawsTheFilledRedFrame) {
  for (int x : {0, 1, 2, 635, 636, 637}) EXPECT_EQ(PixelAt(Picture(), x, 200), palette::Red) << x;
  for (int y : {0, 2, 437, 439}) EXPECT_EQ(PixelAt(Picture(), 200, y), palette::Red) << y;
  EXPECT_EQ(PixelAt(Picture(), 3, 200), palette::LightGrey);
  EXPECT_EQ(PixelAt(Picture(), 634, 200), palette::LightGrey);
}

TEST_F(RegressionScreenTest, DrawsAPurpleHitLineForEveryHitAndATickForEveryDraw) {
  // Row 100 is at x 306; a pen of width 2 covers x 305 and 306.
  for (int y : {96, 200, 365}) {
    EXPECT_EQ(PixelAt(Picture(), 305, y), palette::Purple) << y;
    EXPECT_EQ(PixelAt(Picture(), 306, y), palette::Purple) << y;
  }
  EXPECT_EQ(PixelAt(Picture(), 306, 95), palette::LightGrey);
  EXPECT_EQ(PixelAt(Picture(), 306, 366), palette::LightGrey);
  EXPECT_EQ(PixelAt(Picture(), 307, 200), palette::LightGrey);
  EXPECT_EQ(PixelAt(Picture(), 309, 200), palette::LightGrey) << "row 101 is no hit";
  EXPECT_EQ(PixelAt(Picture(), 456, 200), palette::Purple) << "the bonus hit of row 150";

  EXPECT_EQ(PixelAt(Picture(), 306, 368), palette::DarkBlue);
  EXPECT_EQ(PixelAt(Picture(), 309, 370), palette::DarkBlue);
  EXPECT_EQ(PixelAt(Picture(), 307, 369), palette::LightGrey);
  EXPECT_EQ(PixelAt(Picture(), 306, 371), palette::LightGrey);
}

TEST_F(RegressionScreenTest, EndsEachTrendLineAtItsBaseLeavingOutTheEndPoint) {
  // Past 2 Years: from (9,329) to (629,297), width 3.
  for (int y : {296, 297, 298}) EXPECT_EQ(PixelAt(Picture(), 628, y), palette::Blue) << y;
  EXPECT_EQ(PixelAt(Picture(), 629, 297), palette::LightGrey);
  EXPECT_EQ(PixelAt(Picture(), 9, 329), palette::Blue);
  // It crosses the hit line of row 100 at y 314 and is drawn over it.
  EXPECT_EQ(PixelAt(Picture(), 305, 314), palette::Blue);
  EXPECT_EQ(PixelAt(Picture(), 306, 314), palette::Blue);
  // Past Year: from (321,317) to (629,263); the later line covers the earlier one.
  EXPECT_EQ(PixelAt(Picture(), 628, 263), palette::DarkGreen);
  EXPECT_EQ(PixelAt(Picture(), 321, 317), palette::DarkGreen);
}

TEST_F(RegressionScreenTest, WritesEachRowInItsPeriodsColour) {
  ExpectTextAt(10, 3, "Tested Time-Period", palette::DarkBlue);
  ExpectTextAt(230, 375, "Frequency and Regression Chart", palette::DarkRed);
  ExpectTextAt(350, 3, "Included", palette::Yellow);
  ExpectTextAt(610, 3, " 7", palette::Yellow);

  ExpectTextAt(10, 18, "Past 2 Years", palette::Blue);
  ExpectTextAt(130, 18, "Reg.Factor=", palette::Blue);
  ExpectTextAt(570, 18, "{14.29%}", palette::Blue);
  const HitSeries hits = HitSeriesOf(History(), kTested, 7);
  const RegressionTexts week = TextsOf(RegressPeriod(hits, 5), 7);
  ExpectTextAt(10, 78, "Past 6 Weeks", palette::Magenta);
  ExpectTextAt(205, 78, week.factor, palette::Magenta);
  ExpectTextAt(310, 78, week.correlation, palette::Magenta);
  ExpectTextAt(370, 78, week.determination, palette::Magenta);
  ExpectTextAt(510, 78, week.frequency, palette::Magenta);
  ExpectTextAt(10, 48, "Past 6 Months", palette::Grey);
}

TEST_F(RegressionScreenTest, RepaintsEverythingWhenTheSettingsChange) {
  Click(screen_, ButtonId::BonusExcluded);
  screen_->UpdateWindow();
  EXPECT_EQ(PixelAt(Picture(), 456, 200), palette::LightGrey) << "the bonus hit is gone";
  EXPECT_EQ(PixelAt(Picture(), 306, 200), palette::Purple);
  ExpectTextAt(350, 3, "Excluded", palette::Yellow);
  ExpectTextAt(570, 33, "{12.24%}", palette::DarkGreen);

  ASSERT_TRUE(Choose(screen_, TestNumberCommand(49)));
  screen_->UpdateWindow();
  ExpectTextAt(610, 3, "49", palette::Yellow);
  EXPECT_EQ(PixelAt(Picture(), 306, 200), palette::LightGrey) << "49 is never drawn";
  ExpectTextAt(310, 18, "  --.---", palette::Blue);
  ExpectTextAt(205, 18, "   0.00", palette::Blue);
  ExpectTextAt(510, 18, " 0.00%", palette::Blue);

  Click(screen_, ButtonId::NumberUp);
  screen_->UpdateWindow();
  ExpectTextAt(610, 3, " 1", palette::Yellow);
  EXPECT_EQ(PixelAt(Picture(), 309, 200), palette::Purple) << "1 is drawn in every draw";
  ExpectTextAt(370, 78, "{--.---%}", palette::Magenta);
  ExpectTextAt(510, 78, "100.00", palette::Magenta);
}

}  // namespace
}  // namespace corvania
