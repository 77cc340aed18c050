// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as a screen reader sees them inside the program: on every window an image
// named after the window's title, described in words that follow the settings (the
// AT-SPI test reads two of them from outside).

#include <gtest/gtest.h>
#include <QAccessible>
#include <QRegularExpression>

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <map>
#include <string>

#include "history/time_periods.h"
#include "screens/period/skipping_stats.h"
#include "screens/screen_table.h"
#include "screens/tickets/my_tickets_view.h"
#include "screens/tickets/number_pick.h"
#include "screens/tickets/wheel_state.h"
#include "shell/userdata/ticket_store.h"
#include "tests/test_support.h"
#include "tests/ticket_lines.h"

namespace corvania {
namespace {

using namespace testing_support;

class PictureWordsTest : public ProgramTest {
 protected:
  static QAccessibleInterface* PictureOf(AnalysisWindow* window) {
    return QAccessible::queryAccessibleInterface(window->Client());
  }
};

TEST_F(PictureWordsTest, EveryPictureIsAnImageNamedAfterItsWindowAndDescribed) {
  for (const ScreenRow& row : ScreenTable()) {
    SCOPED_TRACE(row.title);
    OpenMain();
    AnalysisWindow* window = OpenRow(row);
    ASSERT_EQ(NumberOf(Shared().WindowState), NumberOf(row.state));
    QAccessibleInterface* picture = PictureOf(window);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name).toStdString(), row.title);
    const QString description = picture->text(QAccessible::Description);
    EXPECT_GT(description.size(), 20) << description.toStdString();
    // The screens that count with or without the bonus numbers say which.
    if (window->Button(ButtonId::BonusExcluded) != nullptr) {
      EXPECT_TRUE(description.contains("bonus numbers included")) << description.toStdString();
      Click(window, ButtonId::BonusExcluded);
      EXPECT_TRUE(picture->text(QAccessible::Description).contains("bonus numbers excluded"));
    }
  }
}

TEST_F(PictureWordsTest, TheSkippingTableToldCellByCellAsTheSettingsChange) {
  AnalysisWindow* table = OpenRow(AnalysisWindow::RowOf(Screen::SkippingHabitTable));
  for (const Control control : {Control(Command::SinceFirstDraw), Control(TestNumberCommand(17)),
                                Control(ButtonId::BonusExcluded), Control(Command::PastSixWeeks)}) {
    SCOPED_TRACE(testing::PrintToString(control));
    Use(table, control);
    const SharedSettings& s = Shared();
    const SkipCounts counts =
        CountSkips(History().DrawArchive, s.TestedNumber, s.BonusMode, s.TimePeriod);
    const std::string description = PictureOf(table)->text(QAccessible::Description).toStdString();
    int told = 0;
    for (int skip = 0; skip < kSkipCells; ++skip) {
      if (counts[skip] == 0) continue;
      ++told;
      const std::string draws = skip == kLongSkipCell ? std::to_string(skip) + " draws or more"
                                : skip == 1           ? "1 draw"
                                                      : std::to_string(skip) + " draws";
      const std::string times =
          std::to_string(counts[skip]) + (counts[skip] == 1 ? " time" : " times");
      EXPECT_NE(description.find("skipped " + draws + ": " + times), std::string::npos)
          << "cell " << skip << " in: " << description;
    }
    // Empty cells are left out.
    EXPECT_EQ(QString::fromStdString(description).count("skipped "), told) << description;
    EXPECT_NE(description.find("Number " + std::to_string(s.TestedNumber) + ","),
              std::string::npos);
  }
}

// The Chance Check opens on the whole history, whose period has no title over a chart: its
// words name the period at every one of the six, as the picture's header does.
TEST_F(PictureWordsTest, TheChanceCheckNamesItsPeriod) {
  AnalysisWindow* check = OpenRow(AnalysisWindow::RowOf(Screen::ChanceCheck));
  for (int period = kSinceFirstDrawPeriod; period >= 1; --period) {
    if (period != kSinceFirstDrawPeriod) Use(check, Control(TimePeriodCommand(period)));
    const std::string description = PictureOf(check)->text(QAccessible::Description).toStdString();
    const std::string name(PeriodName(period));
    EXPECT_EQ(description.substr(0, name.size() + 2), name + ", ") << description;
  }
}

// Every picture is told in words made of its figures, not of how the picture lays them
// out: no placeholders or braces of a table's cells, no pixels, no tab-separated text, no
// blanks that line numbers up, no full stops doubled. Also with what chance expects shown,
// with a wheel made and with ticket lines kept, on each of My Tickets' pages.
TEST_F(PictureWordsTest, EveryPictureIsToldInPlainWords) {
  const QRegularExpression layout(QStringLiteral("[{}\\t]|--\\.|pixel|  |^ | $|\\.\\."));
  ASSERT_TRUE(SaveTicketBook(Tickets(), RandomBook(25, 700), QStringLiteral("a test")).saved());
  for (const bool expected : {false, true}) {
    for (const ScreenRow& row : ScreenTable()) {
      SCOPED_TRACE(row.title);
      OpenMain();
      Shared().showWhatChanceExpects = expected;
      PickedNumbers() = {};
      Wheels() = {};
      MyTicketsScreen() = {};
      AnalysisWindow* window = OpenRow(row);
      if (row.state == Screen::CheckMyNumbers) {
        for (const int n : {5, 16, 20, 22, 26, 38}) {
          Press(window, Qt::LeftButton, PickGridX(n) + 17, PickGridY(n) + 17);
        }
      }
      if (row.state == Screen::TicketMaker) Click(window, ButtonId::MakeTickets);
      if (row.state == Screen::Wheels) {
        for (int n = 1; n <= 12; ++n) {
          Press(window, Qt::LeftButton, PickGridX(n) + 17, PickGridY(n) + 17);
        }
        Click(window, ButtonId::MakeWheel);
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->IsWorking(); }, 60000));
      }
      for (int page = 0; page < (row.state == Screen::MyTickets ? 3 : 1); ++page) {
        if (page > 0) Click(window, ButtonId::NextPage);
        const QString description = PictureOf(window)->text(QAccessible::Description);
        const QRegularExpressionMatch found = layout.match(description);
        EXPECT_FALSE(found.hasMatch())
            << "'" << found.captured().toStdString() << "' in " << description.toStdString();
      }
    }
  }
  ASSERT_TRUE(SaveTicketBook(Tickets(), TicketBook{}, QStringLiteral("a test")).saved());
}

TEST_F(PictureWordsTest, TheRegressionAndTheTrendGraphInWords) {
  AnalysisWindow* regression = OpenRow(AnalysisWindow::RowOf(Screen::RegressionAnalyzer));
  const QString figures = PictureOf(regression)->text(QAccessible::Description);
  EXPECT_TRUE(figures.contains(QRegularExpression(QStringLiteral(
      "Past 2 Years: regression factor -?[0-9]+\\.[0-9]{2}, correlation "
      "-?0\\.[0-9]{4}, determination [0-9]+\\.[0-9]{3} %, frequency [0-9]+\\.[0-9]{2} "
      "% against 14\\.29 % expected"))))
      << figures.toStdString();
  Click(regression, ButtonId::ExitToMain);

  // The Trend Graph from the first draw: the line climbs 6 pixels at each draw of number 1
  // and sinks one at each other draw.
  AnalysisWindow* graph = OpenRow(AnalysisWindow::RowOf(Screen::TrendGraph));
  const QString course = PictureOf(graph)->text(QAccessible::Description);
  EXPECT_TRUE(course.contains(QRegularExpression(
      QStringLiteral("The line ends (higher than|lower than|level with) (it starts|its start); it "
                     "stands highest after the draw of [A-Z][a-z]+day [A-Z][a-z]+ [0-9]+, "
                     "19[89][0-9] and lowest after the draw of [A-Z][a-z]+day"))))
      << course.toStdString();
}

// "Show What Chance Expects" told in words: the count chance expects, its band and the
// numbers outside it. The built-in "Past 6 Months": 52 draws, E = 52 * 7/49 = 7.43,
// sigma = 2.52, the band 2.48 to 12.37; 23 and 28 were drawn 13 times.
TEST_F(PictureWordsTest, WhatChanceExpectsIsToldWithTheNumbersOutsideItsBand) {
  Shared().showWhatChanceExpects = true;
  AnalysisWindow* analyzer = OpenRow(AnalysisWindow::RowOf(Screen::FrequencyAnalyzer));
  Use(analyzer, Control(Command::PastSixMonths));
  EXPECT_TRUE(PictureOf(analyzer)
                  ->text(QAccessible::Description)
                  .endsWith(QStringLiteral(
                      "Chance expects 7.43 times, its 95 % band 2.48 to 12.37; outside it: "
                      "23 (13 times), 28 (13 times).")))
      << PictureOf(analyzer)->text(QAccessible::Description).toStdString();
  Use(analyzer, Control(Command::ShowWhatChanceExpects));
  EXPECT_FALSE(PictureOf(analyzer)->text(QAccessible::Description).contains("Chance expects"));
}

// Menu items are read without the blanks that line their numbers up, and keep them on the
// screen; the tree a screen reader walks holds every item, checked or not as shown.
TEST_F(PictureWordsTest, MenuItemsAreReadWithoutTheBlanksThatLineThemUp) {
  std::map<std::string, std::string> heard;  // visible text -> name read
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    if (node == nullptr) return;
    if (node->role() == QAccessible::MenuItem) {
      auto* item = qobject_cast<QAction*>(node->object());
      if (item != nullptr)
        heard[item->text().toStdString()] = node->text(QAccessible::Name).toStdString();
    }
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  for (const Screen screen : {Screen::FrequencyChartSelectDate, Screen::RegressionAnalyzer}) {
    AnalysisWindow* window = OpenRow(AnalysisWindow::RowOf(screen));
    ASSERT_NE(window, nullptr);
    walk(QAccessible::queryAccessibleInterface(window->menuBar()));
    Click(window, ButtonId::ExitToMain);
  }
  const std::pair<const char*, const char*> kItems[] = {
      {"  100 Draws", "100 Draws"},
      {"   1    2    3    4    5    6    7", "1 2 3 4 5 6 7"},
      {"  8", "8"},
      {"49", "49"},
      {"Regression Analyzer Help", "Regression Analyzer Help"},
  };
  for (const auto& [shown, read] : kItems) {
    ASSERT_TRUE(heard.contains(shown)) << shown;
    EXPECT_EQ(heard[shown], read);
  }
  for (const auto& [shown, read] : heard) {
    EXPECT_EQ(QString::fromStdString(read), QString::fromStdString(shown).simplified()) << shown;
  }
}

}  // namespace
}  // namespace corvania
