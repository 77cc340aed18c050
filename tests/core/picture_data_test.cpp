// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers behind each screen's picture: for every screen's text, its header line, one
// line per row with as many fields as the header names, and the values of the statistics
// the picture is drawn from, on the built-in history and on small fixture histories.

#include "screens/common/picture_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/counted_numbers.h"
#include "history/time_periods.h"
#include "screens/chance/chance_overlay_stats.h"
#include "tests/draw_fixtures.h"

namespace corvania {
namespace {

using namespace testing_support;
using Row = std::vector<std::string>;

// One block of a text: its header line and its rows, each split at the tabs.
struct Block {
  std::string header;
  std::vector<Row> rows;
};

Row Fields(const std::string& line) {
  Row fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// The blocks of `text`, which are parted by an empty line. Every line ends in a newline.
std::vector<Block> BlocksOf(const std::string& text) {
  std::vector<Block> blocks;
  EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the last line ends in a newline";
  std::istringstream in(text);
  std::string line;
  bool startBlock = true;
  while (std::getline(in, line)) {
    if (line.empty()) {
      startBlock = true;
      continue;
    }
    if (startBlock) {
      blocks.push_back({line, {}});
      startBlock = false;
    } else {
      blocks.back().rows.push_back(Fields(line));
    }
  }
  return blocks;
}

int Int(const std::string& field) { return std::stoi(field); }
double Real(const std::string& field) { return std::stod(field); }

// The blank-separated numbers of a field.
std::vector<int> Numbers(const std::string& field) {
  std::vector<int> numbers;
  std::istringstream in(field);
  for (int n; in >> n;) numbers.push_back(n);
  return numbers;
}

std::vector<int> NonZero(const DrawRecord& record, int first, int last) {
  std::vector<int> numbers;
  for (int i = first; i < last; ++i) {
    if (record[i] != 0) numbers.push_back(record[i]);
  }
  return numbers;
}

// The columns of what chance expects, when the text carries them: "expected", "low" and
// "high" of `band` on every row, after the first two columns.
void CheckExpected(const Row& row, const picture_data::Expected& band, int number) {
  if (!band) return;
  EXPECT_NEAR(Real(row[2]), band->expected, 0.005) << number;
  EXPECT_NEAR(Real(row[3]), band->Low(), 0.005) << number;
  EXPECT_NEAR(Real(row[4]), band->High(), 0.005) << number;
}

std::string WithExpected(std::string header, const picture_data::Expected& band) {
  return band ? header + "\texpected\tlow\thigh" : header;
}

struct ScreenCase {
  std::string name;
  std::string text;
  std::vector<std::string> headers;  // one per block
  std::vector<std::size_t> rows;     // one per block
  // Checks the values of the rows against the screen's statistics.
  std::function<void(const std::vector<Block>&)> check;
};

ScreenCase FrequencyCase(const char* name, const WorkTableRows& table, int period, int bonusMode,
                         bool expected = false) {
  const FrequencyStats stats = ComputeFrequencyStats(table, period, bonusMode);
  picture_data::Expected band;
  if (expected) band = chance::FrequencyAnalyzerBand(table, period, bonusMode);
  return {name,
          picture_data::FrequencyText(stats, band),
          {WithExpected("number\tcount", band)},
          {49},
          [stats, band](const std::vector<Block>& blocks) {
            for (int n = 1; n <= 49; ++n) {
              const Row& row = blocks[0].rows[n - 1];
              EXPECT_EQ(Int(row[0]), n);
              EXPECT_EQ(Int(row[1]), stats.counts[n]) << n;
              CheckExpected(row, band, n);
            }
          }};
}

ScreenCase ConjunctionCase(const char* name, const WorkTableRows& table, int period, int bonusMode,
                           int tested, bool expected = false) {
  const ConjunctionStats stats = ComputeConjunctionStats(table, period, bonusMode, tested);
  picture_data::Expected band;
  if (expected) band = chance::ConjunctionAnalyzerBand(stats, bonusMode);
  return {name,
          picture_data::ConjunctionText(stats, tested, band),
          {WithExpected("number\tdrawn with " + std::to_string(tested), band)},
          {48},
          [stats, tested, band](const std::vector<Block>& blocks) {
            int expectedNumber = 1;
            for (const Row& row : blocks[0].rows) {
              if (expectedNumber == tested) ++expectedNumber;
              EXPECT_EQ(Int(row[0]), expectedNumber);
              EXPECT_EQ(Int(row[1]), stats.counts[expectedNumber]) << expectedNumber;
              CheckExpected(row, band, expectedNumber);
              ++expectedNumber;
            }
          }};
}

ScreenCase OverdueCase(const char* name, const WorkTableRows& table, int bonusMode) {
  const OverdueStats stats = ComputeOverdueStats(table, bonusMode);
  return {name,
          picture_data::OverdueText(stats),
          {"number\tscore\trating"},
          {49},
          [stats](const std::vector<Block>& blocks) {
            for (int n = 1; n <= 49; ++n) {
              const Row& row = blocks[0].rows[n - 1];
              EXPECT_EQ(Int(row[0]), n);
              EXPECT_NEAR(Real(row[1]), stats.scores[n] - stats.shift, 0.00005) << n;
              EXPECT_NEAR(Real(row[2]) * kOverdueRatingPixels, stats.heights[n],
                          0.005 * kOverdueRatingPixels)
                  << n;
              EXPECT_GE(Real(row[2]), 0);
              EXPECT_LE(Real(row[2]), 10.0) << "beyond the chart's axis of ratings";
            }
          }};
}

ScreenCase RegressionCase(const char* name, const DrawHistory& history, int tested, int bonusMode) {
  const regression::HitSeries hits = regression::HitSeriesOf(history, tested, bonusMode);
  return {name,
          picture_data::RegressionText(hits, bonusMode),
          {"period\tdraws\tcorrelation\tdetermination %\tfactor\tfrequency %\texpected %",
           "draw\tdrawn"},
          {5, kRingSize},
          [hits, bonusMode](const std::vector<Block>& blocks) {
            for (int period = 1; period <= 5; ++period) {
              const Row& row = blocks[0].rows[period - 1];
              const regression::PeriodRegression fit = regression::RegressPeriod(hits, period);
              EXPECT_EQ(row[0], PeriodTitle(period));
              EXPECT_EQ(Int(row[1]), fit.draws);
              if (fit.correlation) {
                EXPECT_NEAR(Real(row[2]), *fit.correlation, 0.00005) << period;
                EXPECT_NEAR(Real(row[3]), 100 * *fit.correlation * *fit.correlation, 0.0005);
              } else {
                EXPECT_EQ(row[2], "") << period;
                EXPECT_EQ(row[3], "") << period;
              }
              EXPECT_NEAR(Real(row[4]), 1000 * fit.slope, 0.005) << period;
              EXPECT_NEAR(Real(row[5]), 100 * fit.meanY, 0.005) << period;
              EXPECT_NEAR(Real(row[6]), 100.0 * bonusMode / 49, 0.005);
            }
            for (int draw = 1; draw <= kRingSize; ++draw) {
              const Row& row = blocks[1].rows[draw - 1];
              EXPECT_EQ(Int(row[0]), draw);
              EXPECT_EQ(Int(row[1]), hits[draw]) << draw;
            }
          }};
}

ScreenCase SkipCase(const char* name, const std::vector<DrawRecord>& archive, int tested,
                    int bonusMode, int period) {
  const SkipCounts counts = CountSkips(archive, tested, bonusMode, period);
  return {name,
          picture_data::SkipTableText(counts),
          {"skip\tcount"},
          {kSkipCells},
          [counts](const std::vector<Block>& blocks) {
            for (int s = 0; s < kSkipCells; ++s) {
              const Row& row = blocks[0].rows[s];
              EXPECT_EQ(row[0], s == kLongSkipCell ? "99 or more" : std::to_string(s));
              EXPECT_EQ(Int(row[1]), counts[s]) << s;
            }
          }};
}

ScreenCase PatternsCase(const char* name, const WorkTableRows& table, int tested, int bonusMode) {
  return {name,
          picture_data::PatternsText(table, tested, bonusMode),
          {"draw\tnumbers\tdrawn " + std::to_string(tested)},
          {kRingSize},
          [table, tested, bonusMode](const std::vector<Block>& blocks) {
            for (int draw = 1; draw <= kRingSize; ++draw) {
              const Row& row = blocks[0].rows[draw - 1];
              EXPECT_EQ(Int(row[0]), draw);
              EXPECT_EQ(Numbers(row[1]), NonZero(table[draw], 0, bonusMode)) << draw;
              EXPECT_EQ(row[2], IsCounted(table[draw], tested, bonusMode) ? "yes" : "no") << draw;
            }
          }};
}

ScreenCase FrequencyChartCase(const char* name, const std::vector<DrawRecord>& archive, int endDraw,
                              int bonusMode, bool expected = false) {
  const FrequencyChartStats stats = CountSinceFirstDraw(archive, endDraw, bonusMode);
  picture_data::Expected band;
  if (expected) band = chance::FrequencyChartBand(archive, endDraw, bonusMode);
  return {name,
          picture_data::FrequencyChartText(stats, band),
          {WithExpected("number\tcount", band)},
          {49},
          [stats, band](const std::vector<Block>& blocks) {
            for (int n = 1; n <= 49; ++n) {
              const Row& row = blocks[0].rows[n - 1];
              EXPECT_EQ(Int(row[0]), n);
              EXPECT_EQ(Int(row[1]), stats.count[n]) << n;
              CheckExpected(row, band, n);
            }
          }};
}

ScreenCase TrendCase(const char* name, const std::vector<DrawRecord>& archive, int startDraw,
                     int tested, int bonusMode) {
  const int limit = static_cast<int>(archive.size());
  const TrendGraph graph = TrendOf(archive, limit, startDraw, tested, bonusMode);
  return {name,
          picture_data::TrendText(graph, archive, tested, bonusMode),
          {"date\tdrawn\tlevel"},
          {graph.points.size()},
          [graph, startDraw](const std::vector<Block>& blocks) {
            int before = 0;  // the line starts level
            for (std::size_t i = 0; i < graph.points.size(); ++i) {
              const Row& row = blocks[0].rows[i];
              EXPECT_EQ(row[0], IsoDateText(DateOfDraw(startDraw + static_cast<int>(i))));
              const int level = Int(row[2]);
              EXPECT_EQ(level, kTrendOrigin.y - graph.points[i].y) << i;
              // The line climbs at a draw of the number and sinks at every other.
              EXPECT_EQ(row[1], level > before ? "1" : "0") << i;
              before = level;
            }
          }};
}

ScreenCase DrawCase(const char* name, const DrawRecord& record, std::string mains,
                    std::string bonus) {
  return {name,
          picture_data::DrawText("1997-02-25", record),
          {"date\tnumbers\tbonus"},
          {1},
          [mains, bonus](const std::vector<Block>& blocks) {
            EXPECT_EQ(blocks[0].rows[0], (Row{"1997-02-25", mains, bonus}));
          }};
}

ScreenCase NumberSetCase(const char* name, std::vector<int> numbers) {
  return {name,
          picture_data::NumberSetText(numbers),
          {"number"},
          {numbers.size()},
          [numbers](const std::vector<Block>& blocks) {
            std::vector<int> shown;
            for (const Row& row : blocks[0].rows) shown.push_back(Int(row[0]));
            EXPECT_TRUE(std::ranges::is_sorted(shown));
            std::vector<int> expected = numbers;
            std::ranges::sort(expected);
            EXPECT_EQ(shown, expected);
          }};
}

TEST(PictureDataTest, EveryScreensTextHoldsTheNumbersOfItsStatistics) {
  const DrawHistory builtin = BuiltinHistory();
  const WorkTableRows& table = builtin.WorkTable;
  const std::vector<DrawRecord>& archive = builtin.DrawArchive;
  const int lastDraw = static_cast<int>(archive.size()) - 1;
  std::vector<ScreenCase> cases;
  for (int period = 1; period <= 5; ++period) {
    for (const int bonusMode : {7, 6}) {
      const std::string tag =
          " period " + std::to_string(period) + " bonus " + std::to_string(bonusMode);
      cases.push_back(FrequencyCase(("frequency" + tag).c_str(), table, period, bonusMode));
      cases.push_back(ConjunctionCase(("conjunction" + tag).c_str(), table, period, bonusMode,
                                      period == 1 ? 49 : 9));
    }
  }
  cases.push_back(FrequencyCase("frequency, unrecorded draws", WorkTableRows{}, 1, 7));
  // With "Show What Chance Expects" on: the expected count and its band on every line.
  for (const int bonusMode : {7, 6}) {
    cases.push_back(FrequencyCase("frequency, chance expects", table, 3, bonusMode, true));
    cases.push_back(ConjunctionCase("conjunction, chance expects", table, 1, bonusMode, 17, true));
    cases.push_back(
        FrequencyChartCase("frequency chart, chance expects", archive, 300, bonusMode, true));
  }
  cases.push_back(
      FrequencyCase("frequency, chance expects, unrecorded draws", WorkTableRows{}, 1, 7, true));
  cases.push_back(ConjunctionCase("conjunction, tested number 1", table, 2, 7, 1));
  for (const int bonusMode : {7, 6}) {
    cases.push_back(OverdueCase("overdue", table, bonusMode));
    cases.push_back(RegressionCase("regression 9", builtin, 9, bonusMode));
    cases.push_back(PatternsCase("patterns 9", table, 9, bonusMode));
    cases.push_back(FrequencyChartCase("frequency chart, last draw", archive, lastDraw, bonusMode));
    cases.push_back(TrendCase("trend from the first draw", archive, 0, 46, bonusMode));
  }
  cases.push_back(OverdueCase("overdue, even cover", EvenCoverTable(), 7));
  cases.push_back(RegressionCase("regression 49", builtin, 49, 7));
  cases.push_back(PatternsCase("patterns, unrecorded draws", WorkTableRows{}, 1, 7));
  for (int period = 1; period <= 6; ++period) {
    cases.push_back(SkipCase("skipping 7", archive, 7, 7, period));
  }
  cases.push_back(SkipCase("skipping 49 without the bonus", archive, 49, 6, 6));
  cases.push_back(FrequencyChartCase("frequency chart, first draw", archive, 0, 7));
  cases.push_back(TrendCase("trend near the end", archive, lastDraw - 10, 3, 7));
  cases.push_back(DrawCase("a draw", Draw({6, 14, 18, 20, 27, 48}, 24), "6 14 18 20 27 48", "24"));
  cases.push_back(DrawCase("a draw being entered", DrawRecord{0, 0, 0, 5, 9, 40, 0}, "5 9 40", ""));
  cases.push_back(DrawCase("an unrecorded draw", DrawRecord{}, "", ""));
  cases.push_back(NumberSetCase("random set", {34, 9, 40, 36, 38, 37}));

  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Block> blocks = BlocksOf(c.text);
    ASSERT_EQ(blocks.size(), c.headers.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      EXPECT_EQ(blocks[b].header, c.headers[b]);
      ASSERT_EQ(blocks[b].rows.size(), c.rows[b]) << "block " << b;
      const std::size_t columns = Fields(c.headers[b]).size();
      for (const Row& row : blocks[b].rows) ASSERT_EQ(row.size(), columns) << "block " << b;
    }
    c.check(blocks);
  }
}

// Values worked by hand on fixture histories, where the statistics are plain.
TEST(PictureDataTest, FixtureHistoriesGiveTheirCountsByHand) {
  const WorkTableRows same = SameDrawTable();  // 1..6 with bonus 7, every draw
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // lines 2, 3, ... that are checked, in order
    std::size_t firstLine;
  } cases[] = {
      {"frequency, past year",
       picture_data::FrequencyText(ComputeFrequencyStats(same, 2, 7)),
       {"7\t104", "8\t0"},
       7},
      {"frequency, bonus excluded",
       picture_data::FrequencyText(ComputeFrequencyStats(same, 5, 6)),
       {"6\t12", "7\t0"},
       6},
      {"conjunction with 1",
       picture_data::ConjunctionText(ComputeConjunctionStats(same, 4, 7, 1), 1),
       {"2\t26", "3\t26"},
       1},
      {"patterns, first draw", picture_data::PatternsText(same, 7, 6), {"1\t1 2 3 4 5 6\tno"}, 1},
      // What chance expects: 104 draws of 7 numbers, E = 104 * 7/49 = 14.857, sigma =
      // sqrt(104 * 1/7 * 6/7) = 3.569, the band E -+ 6.994.
      {"frequency, past year, chance expects",
       picture_data::FrequencyText(ComputeFrequencyStats(same, 2, 7),
                                   chance::FrequencyAnalyzerBand(same, 2, 7)),
       {"number\tcount\texpected\tlow\thigh", "1\t104\t14.86\t7.86\t21.85",
        "2\t104\t14.86\t7.86\t21.85"},
       0},
      // 1 drawn in all 26 draws; the other 6 counted numbers of a draw are 6 of the other
      // 48: E = 26 * 6/48 = 3.25, sigma = sqrt(26 * 1/8 * 7/8) = 1.686, the low edge below 0.
      {"conjunction with 1, chance expects",
       picture_data::ConjunctionText(
           ComputeConjunctionStats(same, 4, 7, 1), 1,
           chance::ConjunctionAnalyzerBand(ComputeConjunctionStats(same, 4, 7, 1), 7)),
       {"number\tdrawn with 1\texpected\tlow\thigh", "2\t26\t3.25\t-0.06\t6.56",
        "3\t26\t3.25\t-0.06\t6.56"},
       0},
      // Draws 0..9, bonus excluded: E = 10 * 6/49 = 1.224, sigma = sqrt(10 * 6/49 * 43/49).
      {"frequency chart to draw 9, chance expects",
       picture_data::FrequencyChartText(CountSinceFirstDraw(ArchiveOf(same), 9, 6),
                                        chance::FrequencyChartBand(ArchiveOf(same), 9, 6)),
       {"number\tcount\texpected\tlow\thigh", "1\t10\t1.22\t-0.81\t3.26"},
       0},
      {"skipping, drawn every time",
       picture_data::SkipTableText(CountSkips(ArchiveOf(same), 3, 7, 1)),
       {"0\t208", "1\t0"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    std::istringstream in(c.text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_LT(c.firstLine + i, lines.size());
      EXPECT_EQ(lines[c.firstLine + i], c.lines[i]);
    }
  }
}

}  // namespace
}  // namespace corvania
