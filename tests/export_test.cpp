// SPDX-License-Identifier: GPL-3.0-or-later
// corvania export: what each option and each mistake is taken for; the real program with
// no display at all writing each screen's picture exactly as the window shows it after a
// user has chosen the same settings; --all with the names Ctrl+S offers; and nothing of
// the user's written, draws.csv read as at every start.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <variant>
#include <vector>

#include "history/calendar.h"
#include "screens/common/chart_geometry.h"
#include "screens/tickets/number_pick.h"
#include "shell/app/picture_name.h"
#include "shell/cli/command_line.h"
#include "shell/cli/picture_export.h"
#include "shell/platform/png_writer.h"
#include "tests/process_support.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;
using Mode = CommandLine::Mode;
using B = ButtonId;
using C = Command;

// ---- The command line ----

struct ParseCase {
  QStringList arguments;  // after the program's name
  const char* error;      // "" when the request is good
  ExportRequest expected{};
};

ExportRequest Request(QString screen, QString output) {
  ExportRequest request;
  request.screen = std::move(screen);
  request.output = std::move(output);
  return request;
}

TEST(ExportCommandLine, EachOptionAndEachMistakeIsTakenForWhatItIs) {
  ExportRequest period = Request("skipping-habit-table", "s.png");
  period.period = 6;
  ExportRequest excluded = Request("overdue-chart", "o.png");
  excluded.bonusMode = 6;
  ExportRequest included = excluded;
  included.bonusMode = 7;
  ExportRequest number = Request("regression-analyzer", "r.png");
  number.number = 49;
  ExportRequest date = Request("frequency-chart", "f.png");
  date.date = QDate(1990, 1, 5);
  ExportRequest textOnly = Request("patterns", "");
  textOnly.data = true;
  ExportRequest textToo = Request("patterns", "p.png");
  textToo.data = true;
  ExportRequest picked = Request("check-my-numbers", "");
  picked.data = true;
  picked.numbers = {38, 5, 16, 20, 22, 26};
  ExportRequest tickets = Request("ticket-maker", "t.png");
  tickets.leaveOut = {3, 1};
  tickets.mustIn = {49};
  tickets.sum = std::pair(100, 200);
  tickets.oddCount = 0;
  tickets.maxRun = 5;
  tickets.tickets = 10;
  ExportRequest wheel = Request("wheels", "w.png");
  wheel.pool = 0b1111'1111'1110 | NumberMask{1} << 20;  // 1..11 and 20
  wheel.guarantee = Guarantee{4, 5};
  ExportRequest all;
  all.folder = "pictures";
  all.period = 2;
  all.number = 7;
  all.bonusMode = 6;
  all.date = QDate(1996, 2, 29);

  const ParseCase cases[] = {
      {{"export", "frequency-analyzer", "-o", "a.png"}, "", Request("frequency-analyzer", "a.png")},
      {{"export", "--output=a.png", "patterns"}, "", Request("patterns", "a.png")},
      {{"export", "skipping-habit-table", "--period", "6", "-o", "s.png"}, "", period},
      {{"export", "overdue-chart", "--bonus", "excluded", "-o", "o.png"}, "", excluded},
      {{"export", "overdue-chart", "--bonus=included", "-o", "o.png"}, "", included},
      {{"export", "regression-analyzer", "--number", "49", "-o", "r.png"}, "", number},
      {{"export", "frequency-chart", "--date", "1990-01-05", "-o", "f.png"}, "", date},
      {{"export", "patterns", "--data"}, "", textOnly},
      {{"export", "patterns", "--data", "-o", "p.png"}, "", textToo},
      {{"--period", "2", "export", "--all", "pictures", "--number", "7", "--bonus", "excluded",
        "--date", "1996-02-29"},
       "",
       all},
      {{"export", "check-my-numbers", "--numbers", "38, 5,16 ,20,22,26", "--data"}, "", picked},
      {{"export", "ticket-maker", "--leave-out", "3,1", "--must=49", "--sum", "100-200", "--odd",
        "0", "--runs", "5", "--tickets", "10", "-o", "t.png"},
       "",
       tickets},
      {{"export", "wheels", "--pool", "1-11, 20", "--guarantee", "4if5", "-o", "w.png"}, "", wheel},
      // Mistakes of the form; the screen and whether it takes a setting come later.
      {{"--period", "3"}, "--period is an option of 'corvania export' and 'corvania wheel' only."},
      {{"export", "wheels", "--pool", "1-50", "-o", "w.png"},
       "--pool: '1-50' is not a number 1 to 49 or a range such as 12-20."},
      {{"export", "wheels", "--pool", "1-9,3", "-o", "w.png"}, "--pool holds 3 twice."},
      {{"export", "wheels", "--guarantee", "6if6", "-o", "w.png"},
       "--guarantee must be one of 2if2 to 5if6, written as 3if6, not '6if6'."},
      {{"export", "wheels", "--lines", "w.txt", "-o", "w.png"},
       "--lines is an option of 'corvania wheel' only."},
      {{"-o", "x.png"}, "-o is an option of 'corvania export' only."},
      {{"--data"}, "--data is an option of 'corvania export' and 'corvania tickets' only."},
      {{"export"}, "export needs the name of a screen, or --all DIR."},
      {{"export", "patterns"}, "export patterns needs -o FILE.png."},
      {{"export", "patterns", "--all", "d"},
       "export takes the name of a screen or --all DIR, not both."},
      {{"export", "--all", "d", "-o", "x.png"},
       "-o is not used with --all, which names each picture after its screen."},
      {{"export", "patterns", "more", "-o", "x.png"}, "Unexpected argument 'more'."},
      {{"export", "patterns", "-o", ""}, "-o needs the name of a file."},
      {{"export", "--all", ""}, "--all needs the name of a folder."},
      {{"export", "patterns", "-o"}, "Missing value after '-o'."},
      {{"export", "patterns", "-o", "x.png", "-o", "y.png"}, "-o is given more than once."},
      {{"export", "patterns", "--data", "--data"}, "--data is given more than once."},
      {{"export", "patterns", "--period", "1", "--period=2", "-o", "x"},
       "--period is given more than once."},
      {{"export", "patterns", "--period", "0", "-o", "x"},
       "--period must be a number from 1 to 6, not '0'."},
      {{"export", "patterns", "--period", "7", "-o", "x"},
       "--period must be a number from 1 to 6, not '7'."},
      {{"export", "patterns", "--period", "2.5", "-o", "x"},
       "--period must be a number from 1 to 6, not '2.5'."},
      {{"export", "patterns", "--number", "50", "-o", "x"},
       "--number must be a number from 1 to 49, not '50'."},
      {{"export", "patterns", "--number", "-3", "-o", "x"},
       "--number must be a number from 1 to 49, not '-3'."},
      {{"export", "patterns", "--number", "ten", "-o", "x"},
       "--number must be a number from 1 to 49, not 'ten'."},
      {{"export", "patterns", "--bonus", "yes", "-o", "x"},
       "--bonus must be 'included' or 'excluded', not 'yes'."},
      {{"export", "patterns", "--bonus", "Excluded", "-o", "x"},
       "--bonus must be 'included' or 'excluded', not 'Excluded'."},
      {{"export", "trend-graph", "--date", "1990-1-5", "-o", "x"},
       "--date must be a day written YYYY-MM-DD, not '1990-1-5'."},
      {{"export", "trend-graph", "--date", "1990-02-30", "-o", "x"},
       "--date must be a day written YYYY-MM-DD, not '1990-02-30'."},
      {{"export", "trend-graph", "--date", "05.01.1990", "-o", "x"},
       "--date must be a day written YYYY-MM-DD, not '05.01.1990'."},
      {{"export", "check-my-numbers", "--numbers", "1,2,3,4,5", "--data"},
       "--numbers takes six different numbers from 1 to 49, separated by commas, not '1,2,3,4,5'."},
      {{"export", "check-my-numbers", "--numbers", "1,2,3,4,5,5", "--data"},
       "--numbers takes six different numbers from 1 to 49, separated by commas, not "
       "'1,2,3,4,5,5'."},
      {{"export", "check-my-numbers", "--numbers", "1,2,3,4,5,50", "--data"},
       "--numbers takes six different numbers from 1 to 49, separated by commas, not "
       "'1,2,3,4,5,50'."},
      {{"export", "check-my-numbers", "--numbers", "1,2,3,4,5,6,7", "--data"},
       "--numbers takes six different numbers from 1 to 49, separated by commas, not "
       "'1,2,3,4,5,6,7'."},
      {{"export", "ticket-maker", "--leave-out", "1,,2", "--data"},
       "--leave-out takes different numbers from 1 to 49, separated by commas, not '1,,2'."},
      {{"export", "ticket-maker", "--must", "0", "--data"},
       "--must takes different numbers from 1 to 49, separated by commas, not '0'."},
      {{"export", "ticket-maker", "--leave-out", "4,5", "--must", "6,5", "--data"},
       "5 is in both --leave-out and --must."},
      {{"export", "ticket-maker", "--sum", "200-100", "--data"},
       "--sum must be two sums LOW-HIGH from 21 to 279, the lower first, not '200-100'."},
      {{"export", "ticket-maker", "--sum", "20-100", "--data"},
       "--sum must be two sums LOW-HIGH from 21 to 279, the lower first, not '20-100'."},
      {{"export", "ticket-maker", "--sum", "100", "--data"},
       "--sum must be two sums LOW-HIGH from 21 to 279, the lower first, not '100'."},
      {{"export", "ticket-maker", "--odd", "7", "--data"},
       "--odd must be a number from 0 to 6, not '7'."},
      {{"export", "ticket-maker", "--runs", "6", "--data"},
       "--runs must be a number from 1 to 5, not '6'."},
      {{"export", "ticket-maker", "--runs", "0", "--data"},
       "--runs must be a number from 1 to 5, not '0'."},
      {{"export", "ticket-maker", "--tickets", "11", "--data"},
       "--tickets must be a number from 1 to 10, not '11'."},
      {{"export", "ticket-maker", "--tickets", "2", "--tickets", "3", "--data"},
       "--tickets is given more than once."},
  };
  for (const ParseCase& c : cases) {
    const QStringList arguments = QStringList{"corvania"} + c.arguments;
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const CommandLine parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error.toStdString(), c.error);
    EXPECT_EQ(parsed.mode, *c.error == '\0' ? Mode::Export : Mode::Error);
    if (*c.error != '\0') continue;
    const ExportRequest& got = parsed.exportRequest;
    EXPECT_EQ(got.screen, c.expected.screen);
    EXPECT_EQ(got.folder, c.expected.folder);
    EXPECT_EQ(got.output, c.expected.output);
    EXPECT_EQ(got.period, c.expected.period);
    EXPECT_EQ(got.number, c.expected.number);
    EXPECT_EQ(got.bonusMode, c.expected.bonusMode);
    EXPECT_EQ(got.date, c.expected.date);
    EXPECT_EQ(got.data, c.expected.data);
    EXPECT_EQ(got.numbers, c.expected.numbers);
    EXPECT_EQ(got.leaveOut, c.expected.leaveOut);
    EXPECT_EQ(got.mustIn, c.expected.mustIn);
    EXPECT_EQ(got.sum, c.expected.sum);
    EXPECT_EQ(got.pool, c.expected.pool);
    EXPECT_EQ(got.guarantee, c.expected.guarantee);
    EXPECT_EQ(got.oddCount, c.expected.oddCount);
    EXPECT_EQ(got.maxRun, c.expected.maxRun);
    EXPECT_EQ(got.tickets, c.expected.tickets);
  }
  // Help before anything else, as without export.
  EXPECT_EQ(ParseCommandLine({"corvania", "export", "nowhere", "--help"}).mode, Mode::Help);
}

TEST(ExportCommandLine, HelpListsEveryScreenByTheNameExportTakes) {
  const QString help = HelpText(ScreenTable());
  for (const ScreenRow& row : ScreenTable()) {
    const QString name = ScreenName(row);
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(FindScreenNamed(ScreenTable(), name), &row);
    // The name begins what Ctrl+S offers for the screen's picture.
    EXPECT_TRUE(PictureFileName(row, SharedSettings{}, 0).startsWith(name));
    EXPECT_TRUE(QRegularExpression("^  " + QRegularExpression::escape(name) + "( |$)",
                                   QRegularExpression::MultilineOption)
                    .match(help)
                    .hasMatch());
  }
}

// ---- The real program ----

// Empty when the two pictures are the same to the pixel, else where they first differ.
std::string PixelDifference(const QImage& got, const QImage& want) {
  if (got.isNull()) return "no picture";
  if (got.size() != want.size()) {
    return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height());
  }
  const QImage a = got.convertToFormat(QImage::Format_RGB32);
  const QImage b = want.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (differing++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ, first at " + first;
}

// A click on the picture of the top-most window.
struct Click {
  int x, y;
  Qt::MouseButton button = Qt::LeftButton;
};
using Step = std::variant<Control, Click>;

struct PictureCase {
  const char* screen;
  QStringList settings;     // export's options for the settings, --date aside
  std::vector<Step> steps;  // what a user does in the windows for the same picture
  bool dateOfCalendar;      // --date is the draw the steps left selected on the calendar
};

// The steps' number clicks: the bar of a number on the Conjunction Analyzer, the band of
// a number's row on Patterns.
Click ConjunctionNumber(int n) { return {bar_chart::BarX(n), 200}; }
Click PatternsNumber(int n) { return {300, 7 * (n - 1) + 27}; }
// A click on a number of the grid of Check My Numbers and the Ticket Maker.
Click GridNumber(int n, Qt::MouseButton button = Qt::LeftButton) {
  return {PickGridX(n) + 5, PickGridY(n) + 5, button};
}
Control OddNumbers(int n) { return static_cast<Command>(IdOf(C::OddCount0) + n); }
Control LongestRun(int n) { return static_cast<Command>(IdOf(C::MaxRun1) + n - 1); }

const PictureCase kPictureCases[] = {
    {"corvania-lottery-analyzer", {}, {}, false},
    {"frequency-analyzer", {}, {B::FrequencyAnalyses}, false},
    {"frequency-analyzer",
     {"--period", "5", "--bonus", "excluded"},
     {B::FrequencyAnalyses, C::PastSixWeeks, B::BonusExcluded},
     false},
    {"regression-analyzer",
     {"--number", "30", "--bonus", "excluded"},
     {B::RegressionAnalyses, TestNumberCommand(30), B::BonusExcluded},
     false},
    {"conjunction-analyzer",
     {"--period", "2", "--number", "9", "--bonus", "excluded"},
     {B::ConjunctionAnalyses, C::PastYear, B::BonusExcluded, ConjunctionNumber(9)},
     false},
    {"overdue-chart", {"--bonus", "excluded"}, {B::OverdueChart, B::BonusExcluded}, false},
    {"frequency-chart-select-date",
     {},
     {B::FrequencyChart, C::GoBack500, B::EightDrawsBack, B::OneDrawAhead},
     true},
    {"patterns",
     {"--number", "30", "--bonus", "excluded"},
     {B::Patterns, PatternsNumber(30), B::BonusExcluded},
     false},
    {"enter-new-or-change-old-data-select-date",
     {},
     {B::EnterOrChangeData, B::EightDrawsBack, B::OneDrawBack},
     true},
    {"archives-trend-graph-select-date",
     {},
     {B::ArchivesAndTrend, C::GoForward1000, C::GoForward100, B::OneDrawAhead},
     true},
    {"skipping-habit-table",
     {"--period", "6", "--number", "17", "--bonus", "excluded"},
     {B::SkippingHabitTable, C::SinceFirstDraw, TestNumberCommand(17), B::BonusExcluded},
     false},
    {"skipping-habit-table", {"--period", "4"}, {B::SkippingHabitTable, C::PastThreeMonths}, false},
    // Set aside below: its numbers are new.
    {"random-numbers-generator", {}, {B::RandomGenerator}, false},
    {"frequency-chart",
     {"--bonus", "excluded"},
     {B::FrequencyChart, C::GoBack200, B::OneDrawBack, B::OpenSecondLevel, B::BonusExcluded},
     true},
    {"trend-graph",
     {"--number", "48", "--bonus", "excluded"},
     {B::ArchivesAndTrend, C::GoForward100, B::EightDrawsAhead, B::OpenSecondLevel, B::NumberDown,
      B::NumberDown, B::BonusExcluded},
     true},
    {"enter-new-data", {}, {B::EnterOrChangeData, B::OpenSecondLevel}, false},
    {"enter-new-data",  // the next draw, not yet entered
     {},
     {B::EnterOrChangeData, B::OneDrawAhead, B::OpenSecondLevel},
     true},
    {"enter-new-data", {}, {B::EnterOrChangeData, B::EightDrawsBack, B::OpenSecondLevel}, true},
    {"check-my-numbers",
     {"--numbers", "38,5,16,20,22,26", "--period", "2"},
     {C::OpenCheckMyNumbers, C::PastYear, GridNumber(38), GridNumber(5), GridNumber(16),
      GridNumber(20), GridNumber(22), GridNumber(26)},
     false},
    {"check-my-numbers",
     {"--numbers", "1,2,3,4,5,6"},
     {C::OpenCheckMyNumbers, GridNumber(1), GridNumber(2), GridNumber(3), GridNumber(4),
      GridNumber(5), GridNumber(6)},
     false},
    {"ticket-maker",
     {"--leave-out", "3,1,2", "--must", "8,7", "--sum", "100-200", "--odd", "3", "--runs", "2"},
     {C::OpenTicketMaker, GridNumber(3), GridNumber(1), GridNumber(2),
      GridNumber(8, Qt::RightButton), GridNumber(7, Qt::RightButton), LowestSumCommand(100),
      HighestSumCommand(200), OddNumbers(3), LongestRun(2)},
     false},
};

class Export : public ProgramTest {
 protected:
  // Does `steps` in the windows as a user; the top-most window, painted.
  AnalysisWindow* Drive(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      AnalysisWindow* top = AnalysisWindow::TopMost();
      if (const Click* click = std::get_if<Click>(&step)) {
        Press(top, click->button, click->x, click->y);
      } else {
        Use(top, std::get<Control>(step));
      }
    }
    AnalysisWindow* top = AnalysisWindow::TopMost();
    top->UpdateWindow();
    Settle();
    return top;
  }
  // Back to the main window alone, with the settings the program starts with.
  void Restart() {
    OpenMain();
    Shared().TestedNumber = 1;
    Shared().BonusMode = 7;
    ClearPick(PickedNumbers());
    TicketMaker() = TicketMakerState{};
  }

  PrivateHome home_;
  QTemporaryDir out_;
};

TEST_F(Export, EachScreenIsTheWindowsOwnPictureForTheSameSettings) {
  for (const PictureCase& c : kPictureCases) {
    if (QLatin1String(c.screen) == QLatin1String("random-numbers-generator")) continue;
    Restart();
    AnalysisWindow* window = Drive(c.steps);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ScreenName(window->Row()).toStdString(), c.screen);
    QStringList arguments = QStringList{"export", c.screen} + c.settings;
    if (c.dateOfCalendar) {
      arguments << "--date"
                << QString::fromStdString(IsoDateText(DateOfDraw(Calendar().DrawCursor)));
    }
    const QString file = out_.filePath("picture.png");
    QFile::remove(file);
    arguments << "-o" << file;
    SCOPED_TRACE(arguments.join(' ').toStdString());

    const Finished run = RunCorvania(home_, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(PixelDifference(QImage(file), window->Snapshot()), "");
  }
}

// The generator shows new numbers at every start, so its export is compared in this
// process, with the window showing the numbers the export drew.
TEST_F(Export, TheRandomNumbersAreThoseTheGeneratorShows) {
  main_->close();
  Settle();
  ExportRequest request = Request("random-numbers-generator", out_.filePath("random.png"));
  ASSERT_EQ(corvania::ExportPictures(request, ScreenTable(), stdout, stderr), 0);
  const RandomNumbers drawn = RandomSet();
  OpenMain();
  RandomSet() = drawn;
  AnalysisWindow* generator = OpenScreen(B::RandomGenerator);
  ASSERT_NE(generator, nullptr);
  Settle();
  EXPECT_EQ(PixelDifference(QImage(request.output), generator->Snapshot()), "");
}

// The tickets are new at every export too: compared in this process, with the window
// showing the tickets the export made, and the numbers behind them.
TEST_F(Export, TheTicketsAreThoseTheTicketMakerShows) {
  main_->close();
  Settle();
  ExportRequest request = Request("ticket-maker", out_.filePath("tickets.png"));
  request.data = true;
  request.mustIn = {13};
  request.oddCount = 6;
  request.tickets = 4;
  ASSERT_EQ(corvania::ExportPictures(request, ScreenTable(), stdout, stderr), 0);
  const TicketMakerState made = TicketMaker();
  ASSERT_EQ(made.tickets.size(), 4u);
  for (const Ticket& ticket : made.tickets) {
    EXPECT_TRUE(std::ranges::find(ticket, 13) != ticket.end());
    EXPECT_TRUE(std::ranges::all_of(ticket, [](int n) { return n % 2 == 1; }));
  }
  OpenMain();
  TicketMaker() = made;
  AnalysisWindow* maker = Drive({C::OpenTicketMaker});
  ASSERT_EQ(ScreenName(maker->Row()), "ticket-maker");
  EXPECT_EQ(PixelDifference(QImage(request.output), maker->Snapshot()), "");
  QFile data(out_.filePath("tickets.txt"));
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  EXPECT_EQ(data.readAll().toStdString(), maker->DataText());
}

// Every screen into one folder, each picture named as Ctrl+S offers it in its window.
TEST_F(Export, AllWritesEveryScreenUnderTheNameCtrlSOffers) {
  struct AllCase {
    QStringList settings;
    std::vector<Step> extraSteps;  // after opening a screen, for the same settings
    const char* notes;             // on standard error, "" for none
    std::map<Screen, std::vector<Step>> screenSteps{};  // on one screen alone
  };
  const AllCase cases[] = {
      {{}, {}, ""},
      // Period 6 is only on the Skipping Habit Table; the other period screens say so.
      {{"--period", "6", "--bonus", "excluded", "--number", "17"},
       {B::BonusExcluded, TestNumberCommand(17)},
       "corvania: frequency-analyzer offers no --period 6, only 1-5; it is written as it opens.\n"
       "corvania: conjunction-analyzer offers no --period 6, only 1-5; it is written as it "
       "opens.\n"},
      // The numbers go to Check My Numbers, the filters to the Ticket Maker; a sum its menu
      // lacks is left as it opens.
      {{"--numbers", "4,8,15,16,23,42", "--must", "9", "--sum", "105-200"},
       {},
       "corvania: ticket-maker offers no --sum 105-200: its Sum menu offers the lowest sums 21, "
       "60, 80, 100, 110, 120, 130, 140 and the highest sums 140, 150, 160, 170, 180, 200, 220, "
       "279; it is written as it opens.\n",
       {{Screen::CheckMyNumbers,
         {GridNumber(4), GridNumber(8), GridNumber(15), GridNumber(16), GridNumber(23),
          GridNumber(42)}},
        {Screen::TicketMaker, {GridNumber(9, Qt::RightButton)}}}},
  };
  for (const AllCase& c : cases) {
    SCOPED_TRACE(c.settings.join(' ').toStdString());
    const QString folder = out_.filePath("all-" + QString::number(&c - cases));
    const Finished run = RunCorvania(home_, QStringList{"export", "--all", folder} + c.settings);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.toStdString(), c.notes);

    QStringList expected;
    for (const ScreenRow& row : ScreenTable()) {
      Restart();
      std::vector<Step> steps;
      if (row.state != Screen::Main) {
        const ScreenRow& first = IsSecondLevel(row) ? *FindScreen(ScreenTable(), row.parent) : row;
        // A button of the main window, or an item of its menu.
        steps.push_back(first.openedBy.button != ButtonId::None ? Control(first.openedBy.button)
                                                                : Control(first.openedBy.command));
        if (IsSecondLevel(row)) steps.push_back(Control(row.openedBy.button));
      }
      const bool sixthPeriod =
          SettingsOf(row).periods.size() == 6 && c.settings.contains("--period");
      if (sixthPeriod) steps.push_back(Control(C::SinceFirstDraw));
      if (const auto own = c.screenSteps.find(row.state); own != c.screenSteps.end()) {
        steps.insert(steps.end(), own->second.begin(), own->second.end());
      }
      for (const Step& step : c.extraSteps) {
        const Control& control = std::get<Control>(step);
        const bool isBonus = std::holds_alternative<ButtonId>(control.id);
        if (row.state == Screen::Main) continue;
        if (isBonus ? SettingsOf(row).bonus : SettingsOf(row).number) {
          // Number to Test is a menu on some screens, a click on others.
          if (!isBonus && row.state == Screen::ConjunctionAnalyzer) {
            steps.push_back(ConjunctionNumber(17));
          } else if (!isBonus && row.state == Screen::Patterns) {
            steps.push_back(PatternsNumber(17));
          } else if (!isBonus && row.state == Screen::TrendGraph) {
            for (int i = 1; i < 17; ++i) steps.push_back(Control(B::NumberUp));
          } else {
            steps.push_back(step);
          }
        }
      }
      AnalysisWindow* window = Drive(steps);
      ASSERT_EQ(&window->Row(), &row);
      const QString name = window->SuggestedPictureName();
      SCOPED_TRACE(name.toStdString());
      expected << name;
      const QImage written(QDir(folder).filePath(name));
      if (row.state == Screen::RandomNumbersGenerator) {
        EXPECT_EQ(written.size(), window->Snapshot().size());
      } else {
        EXPECT_EQ(PixelDifference(written, window->Snapshot()), "");
      }
    }
    QStringList found = QDir(folder).entryList(QDir::Files);
    expected.sort();
    EXPECT_EQ(found, expected);
  }
}

// With --all, a day one calendar reaches and another does not: the screens of the other
// calendar are written for the nearest draw it reaches, and the note says so.
TEST_F(Export, AllWritesADayACalendarCannotReachForItsNearestDraw) {
  const QString folder = out_.filePath("all");
  // 1997-02-28 is the next draw, on the entry calendar only.
  const Finished run = RunCorvania(home_, {"export", "--all", folder, "--date", "1997-02-28"});
  EXPECT_EQ(run.status, 0);
  QString notes;
  for (const char* screen : {"frequency-chart-select-date", "archives-trend-graph-select-date",
                             "frequency-chart", "trend-graph"}) {
    notes += QStringLiteral(
                 "corvania: the calendar of %1 reaches forward only to 1997-02-25; it "
                 "is written for that draw.\n")
                 .arg(screen);
  }
  EXPECT_EQ(run.err.toStdString(), notes.toStdString());

  const QString nearest = out_.filePath("nearest.png");
  ASSERT_EQ(RunCorvania(home_, {"export", "frequency-chart", "--date", "1997-02-25", "-o", nearest})
                .status,
            0);
  EXPECT_EQ(PixelDifference(QImage(QDir(folder).filePath("frequency-chart-1997-02-25-bonus-"
                                                         "included.png")),
                            QImage(nearest)),
            "");
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath("enter-new-data-1997-02-28.png")));
}

// ---- Mistakes, failures and the user's files ----

TEST_F(Export, AMistakeIsToldWithExitStatusTwoAndNothingWritten) {
  struct MistakeCase {
    QStringList arguments;  // before -o FILE
    const char* message;    // after "corvania: "
  };
  const MistakeCase cases[] = {
      {{"export", "nowhere"}, "There is no screen 'nowhere'; --help lists the screens."},
      {{"export", "Patterns"}, "There is no screen 'Patterns'; --help lists the screens."},
      {{"export", "overdue-chart", "--period", "1"},
       "overdue-chart does not use --period: it takes only --bonus."},
      {{"export", "frequency-analyzer", "--period", "6"},
       "frequency-analyzer offers no --period 6: it takes only --period 1-5 --bonus."},
      {{"export", "frequency-analyzer", "--number", "3"},
       "frequency-analyzer does not use --number: it takes only --period 1-5 --bonus."},
      {{"export", "frequency-chart-select-date", "--bonus", "excluded"},
       "frequency-chart-select-date does not use --bonus: it takes only --date."},
      {{"export", "random-numbers-generator", "--number", "4"},
       "random-numbers-generator does not use --number: it takes no setting."},
      {{"export", "patterns", "--date", "1990-01-05"},
       "patterns does not use --date: it takes only --bonus --number."},
      {{"export", "frequency-chart", "--date", "1990-01-02"},
       "--date 1990-01-02: there was no draw on Tuesday January 2, 1990; the nearest were on "
       "1989-12-29 and 1990-01-05."},
      {{"export", "frequency-chart", "--date", "1987-04-24"},
       "--date 1987-04-24: the first draw was on 1987-05-01."},
      {{"export", "frequency-chart", "--date", "1997-03-04"},
       "the calendar of frequency-chart reaches forward only to 1997-02-25."},
      {{"export", "enter-new-data", "--date", "1997-03-04"},
       "the calendar of enter-new-data reaches forward only to 1997-02-28."},
      {{"export", "frequency-analyzer", "--numbers", "1,2,3,4,5,6"},
       "frequency-analyzer does not use --numbers: it takes only --period 1-5 --bonus."},
      {{"export", "check-my-numbers", "--must", "4"},
       "check-my-numbers does not use --must: it takes only --period 1-6 --numbers."},
      {{"export", "ticket-maker", "--period", "6"},
       "ticket-maker does not use --period: it takes only --leave-out --must --sum --odd --runs "
       "--tickets."},
      {{"export", "chance-check", "--tickets", "2"},
       "chance-check does not use --tickets: it takes only --period 1-6 --bonus."},
      {{"export", "ticket-maker", "--sum", "100-210"},
       "ticket-maker offers no --sum 100-210: its Sum menu offers the lowest sums 21, 60, 80, "
       "100, 110, 120, 130, 140 and the highest sums 140, 150, 160, 170, 180, 200, 220, 279."},
  };
  // The entry calendar reaches the last 208 draws back from the newest.
  const std::string earliestEntry = IsoDateText(DateOfDraw(History().TotalDraws - 208));
  const std::string entryBack =
      "the calendar of enter-new-or-change-old-data-select-date "
      "reaches back only to " +
      earliestEntry + ".";
  std::vector<MistakeCase> all(std::begin(cases), std::end(cases));
  all.push_back({{"export", "enter-new-or-change-old-data-select-date", "--date", "1990-01-05"},
                 entryBack.c_str()});
  for (const MistakeCase& c : all) {
    const QString file = out_.filePath("mistake.png");
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Finished run = RunCorvania(home_, c.arguments + QStringList{"-o", file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.toStdString(), std::string("corvania: ") + c.message +
                                         "\nTry 'corvania --help' for more information.\n");
    EXPECT_FALSE(QFile::exists(file));
  }
}

// --data: the numbers behind each picture, as the window gives them for Ctrl+Shift+C; a
// screen without numbers is a mistake when asked for alone, and noted with --all.
TEST_F(Export, DataIsTheTextBehindTheWindowsPicture) {
  const QString folder = out_.filePath("all");
  const Finished all = RunCorvania(home_, {"export", "--all", folder, "--data"});
  EXPECT_EQ(all.status, 0);
  for (const PictureCase& c : kPictureCases) {
    Restart();
    AnalysisWindow* window = Drive(c.steps);
    const QString text = QString::fromStdString(window->DataText());
    QStringList arguments = QStringList{"export", c.screen} + c.settings;
    if (c.dateOfCalendar) {
      arguments << "--date"
                << QString::fromStdString(IsoDateText(DateOfDraw(Calendar().DrawCursor)));
    }
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const QString file = out_.filePath("with-data.png");
    QFile::remove(out_.filePath("with-data.txt"));
    const Finished toOutput = RunCorvania(home_, arguments + QStringList{"--data"});
    const Finished beside = RunCorvania(home_, arguments + QStringList{"--data", "-o", file});
    QFile written(out_.filePath("with-data.txt"));
    const bool random = window->Row().state == Screen::RandomNumbersGenerator;
    if (text.isEmpty()) {
      const std::string none = "corvania: " + std::string(c.screen) +
                               " has no numbers behind its picture to write as text.\n";
      for (const Finished& run : {toOutput, beside}) {
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.startsWith(QString::fromStdString(none))) << run.err.toStdString();
      }
      EXPECT_FALSE(written.exists());
      EXPECT_TRUE(all.err.contains(QString::fromStdString(none).chopped(2)));
    } else if (!random) {
      EXPECT_EQ(toOutput.status, 0);
      EXPECT_EQ(toOutput.out, text);
      EXPECT_EQ(beside.status, 0);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(written.readAll()), text);
    } else {
      // A set of its own in every run: the header and six numbers, as in the window.
      for (const QString& out : {toOutput.out, text}) {
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 7) << out.toStdString();
        EXPECT_EQ(lines[0], "number");
      }
      EXPECT_EQ(toOutput.status, 0);
    }
  }
}

TEST_F(Export, AFileThatCannotBeWrittenIsToldWithItsReason) {
  QFile plain(out_.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct {
    QStringList arguments;
    const char* reason;
  } cases[] = {
      {{"export", "patterns", "-o", out_.filePath("missing/p.png")},
       "could not be written: No such file or directory."},
      {{"export", "--all", out_.filePath("plain/all")},
       "could not be written: the folder cannot be made: a file stands where a folder should be."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Finished run = RunCorvania(home_, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("corvania: ") && run.err.contains(c.reason))
        << run.err.toStdString();
  }
}

// Each file under `folder`: its path, size, time of change and a hash of its bytes.
std::map<QString, QString> Listing(const QString& folder) {
  std::map<QString, QString> listing;
  QDirIterator files(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    const QFileInfo info(path);
    QFile file(path);
    QByteArray hash;
    if (info.isFile() && file.open(QIODevice::ReadOnly)) {
      hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    listing[path] = QString("%1 %2 %3")
                        .arg(info.size())
                        .arg(info.lastModified().toMSecsSinceEpoch())
                        .arg(QString::fromLatin1(hash));
  }
  return listing;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST_F(Export, TheUsersDrawsAreReadAndNothingOfTheirsIsWritten) {
  // The user's history: the built-in one with its newest draw entered differently.
  std::vector<DrawRecord> archive = BuiltinArchive();
  archive.back() = Draw({2, 9, 23, 31, 40, 46}, 18);
  struct FilesCase {
    const char* what;
    QByteArray drawsCsv;
    std::vector<DrawRecord> shown;  // the history the pictures show
    const char* errPart;            // on standard error; "" for nothing
    bool crashLeftover = false;     // the whole new history of a save a crash stopped
  };
  const FilesCase cases[] = {
      {"the user's draws", QByteArray::fromStdString(FormatDrawsCsv(archive)), archive, ""},
      {"a damaged draws.csv", "1,1987-05-01,1,2,3\n", BuiltinArchive(),
       "the file is not used and is left as it is, the program starts on its built-in history"},
      {"what a crash during a save left", QByteArray::fromStdString(FormatDrawsCsv(archive)),
       archive, "", true},
  };
  for (const FilesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PrivateHome home;
    WriteFile(home.ProgramDataDir() + "/draws.csv", c.drawsCsv);
    WriteFile(home.ProgramDataDir() + "/changes.csv", "2026-12-01 10:00:00,823,old,new\n");
    if (c.crashLeftover) {
      std::vector<DrawRecord> next = archive;
      next.push_back(Draw({1, 9, 17, 25, 33, 41}, 49));
      WriteFile(home.ProgramDataDir() + "/draws.csv.saving-Ab12Cd",
                QByteArray::fromStdString(FormatDrawsCsv(next)));
    }
    WriteFile(home.ConfigDir() + "/corvania/corvania.conf", "[SavePicture]\nfolder=/tmp\n");
    const std::map<QString, QString> dataBefore = Listing(home.DataDir());
    const std::map<QString, QString> configBefore = Listing(home.ConfigDir());

    const QString single = out_.filePath("frequency.png");
    const Finished one =
        RunCorvania(home, {"export", "frequency-analyzer", "--period", "5", "-o", single});
    const Finished all = RunCorvania(home, {"export", "--all", out_.filePath("all")});
    for (const Finished& run : {one, all}) {
      EXPECT_EQ(run.status, 0);
      if (*c.errPart == '\0') {
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
      } else {
        EXPECT_TRUE(run.err.contains(c.errPart)) << run.err.toStdString();
      }
    }
    EXPECT_EQ(Listing(home.DataDir()), dataBefore);
    EXPECT_EQ(Listing(home.ConfigDir()), configBefore);
    EXPECT_TRUE(QDir(home.RuntimeDir()).isEmpty()) << "a lock or another file was made";

    LoadHistory(History(), c.shown);
    OpenMain();
    AnalysisWindow* window = Drive({B::FrequencyAnalyses, C::PastSixWeeks});
    EXPECT_EQ(PixelDifference(QImage(single), window->Snapshot()), "");
  }
}

// An export is never written onto or beside the program's own files, whatever path or
// link names them: refused with the reason and status 2, and nothing of theirs changes.
TEST_F(Export, NothingIsWrittenOntoOrBesideTheProgramsOwnFiles) {
  const PrivateHome home;
  const QString data = home.ProgramDataDir();
  const QString synced = home.DataDir() + "/synced";
  WriteFile(synced + "/draws.csv", QByteArray::fromStdString(FormatDrawsCsv(BuiltinArchive())));
  WriteFile(data + "/changes.csv", "time\n");
  WriteFile(data + "/backups/index.csv", "backup\n");
  // Each kept file a link into a synced folder of its own.
  const QString ticketsAt = home.DataDir() + "/synced-tickets";
  const QString prizesAt = home.DataDir() + "/synced-prizes";
  WriteFile(ticketsAt + "/tickets.csv", "n1,n2,n3,n4,n5,n6,first,last,days,price,label\n");
  WriteFile(prizesAt + "/prizes.csv", "class,prize\n6,\n5 + bonus,\n5,\n4,\n3,\n");
  for (const auto& [target, name] : {std::pair{synced + "/draws.csv", "/draws.csv"},
                                     {ticketsAt + "/tickets.csv", "/tickets.csv"},
                                     {prizesAt + "/prizes.csv", "/prizes.csv"}}) {
    ASSERT_EQ(::symlink(QFile::encodeName(target), QFile::encodeName(data + name)), 0);
  }
  ASSERT_TRUE(QFile::link(data + "/changes.csv", out_.filePath("log.png")));
  ASSERT_TRUE(QFile::link(data, out_.filePath("data-folder")));
  const QStringList cases[] = {
      {"-o", data + "/draws.csv"},
      {"-o", synced + "/draws.csv"},
      {"-o", synced + "/beside.png"},
      {"-o", out_.filePath("log.png")},
      {"-o", out_.filePath("data-folder") + "/new.png"},
      {"-o", data + "/../corvania/backups/new.png"},
      {"--data", "-o", data + "/changes.csv"},
      {"-o", ticketsAt + "/tickets.csv"},
      {"-o", prizesAt + "/beside.png"},
      {"-o", data + "/seen.txt"},
  };
  const std::map<QString, QString> before = Listing(home.DataDir());
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Finished run = RunCorvania(home, QStringList{"export", "frequency-analyzer"} + arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("beside your saved draws")) << run.err.toStdString();
    EXPECT_EQ(Listing(home.DataDir()), before);
  }
  for (const QString& folder : {out_.filePath("data-folder"), ticketsAt}) {
    const Finished all = RunCorvania(home, {"export", "--all", folder});
    EXPECT_EQ(all.status, 2);
    EXPECT_TRUE(all.err.contains("beside your saved draws")) << all.err.toStdString();
    EXPECT_EQ(Listing(home.DataDir()), before);
  }
}

// A file name whose bytes are no UTF-8 is written under exactly those bytes.
TEST_F(Export, AFileNameThatIsNotUtf8IsWrittenUnderItsOwnBytes) {
  const PrivateHome home;
  const QByteArray folder = QFile::encodeName(out_.path());
  QProcess program;
  QProcessEnvironment env = home.Environment();
  env.remove("QT_QPA_PLATFORM");
  program.setProcessEnvironment(env);
  // The shell makes the byte 0xE9 (Latin-1 e acute), which QProcess's arguments cannot carry.
  program.start("sh", {"-c",
                       "exec \"$0\" export frequency-analyzer --data -o "
                       "\"$1/caf$(printf '\\351\\377').png\"",
                       QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), out_.path()});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.constData())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"caf\xe9\xff.png", "caf\xe9\xff.txt"}));
}

// Even with a windowing platform named that cannot start here, export draws offscreen.
TEST_F(Export, NeedsNoDisplayWhateverPlatformIsNamed) {
  for (const QString& platform : {QString(), QStringLiteral("xcb"), QStringLiteral("wayland")}) {
    SCOPED_TRACE(platform.toStdString());
    const QString file = out_.filePath("overdue.png");
    QFile::remove(file);
    const Finished run = RunCorvania(home_, {"export", "overdue-chart", "-o", file}, platform);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(file).size(), QSize(640, 440));
  }
}

// The quick PNG writer keeps every pixel: pictures of the program and ones no screen
// draws (every colour, odd sizes).
TEST(PngWriter, ThePixelsReadBackExactly) {
  QImage noise(37, 5, QImage::Format_RGB32);
  QRandomGenerator random(1997);
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random.generate() | 0xff000000u);
  }
  QImage single(1, 1, QImage::Format_RGB32);
  single.fill(qRgb(255, 0, 128));
  QImage indexed = noise.convertToFormat(QImage::Format_Indexed8);
  QImage wide(640, 440, QImage::Format_ARGB32);
  wide.fill(qRgba(12, 200, 7, 255));
  wide.setPixel(639, 439, qRgba(255, 255, 255, 255));
  // Rows that are best told from the row above and rows best told from the pixel to the
  // left, runs of unchanged pixels of every length around the longest copy (86 pixels)
  // and twice it, and changes by one and by 255 in each colour.
  QImage bars(700, 60, QImage::Format_RGB32);
  bars.fill(qRgb(192, 192, 192));
  for (int y = 0; y < bars.height(); ++y) {
    int x = y;
    for (int run = 84; x < bars.width(); run = run == 174 ? 84 : run + 1) {
      bars.setPixel(x, y, y % 7 == 0 ? qRgb(193, 191, 192) : qRgb(192, 192, 0));
      x += run;
    }
    if (y % 5 == 0) {
      for (int across = 0; across < bars.width(); ++across)
        bars.setPixel(across, y, qRgb(0, 0, 255));
    }
  }
  for (const QImage& picture : {noise, single, indexed, wide, bars}) {
    SCOPED_TRACE(std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
    QImage back;
    ASSERT_TRUE(back.loadFromData(PngBytes(picture), "png"));
    EXPECT_EQ(PixelDifference(back, picture), "");
  }
}

// A file written whole replaces an older one of the name and leaves nothing beside it; the
// reason of a failure is told and nothing is left either.
TEST(PngWriter, AFileIsReplacedWholeAndNothingIsLeftBeside) {
  QTemporaryDir folder;
  const QString path = folder.filePath("picture.png");
  WriteFile(path, QByteArray(100000, 'x'));
  EXPECT_EQ(WriteFileWhole("new", QFile::encodeName(path)), "");
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "new");
  EXPECT_EQ(WriteFileWhole("x", QFile::encodeName(folder.filePath("missing/picture.png"))),
            "No such file or directory");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"picture.png"});
}

// What the picture is written to when the name is not a plain file: a device or a pipe is
// written into and stays what it is, a link stays a link to the replaced file, a folder is
// refused; each with the reason of a failure.
TEST(PngWriter, ANameThatIsNoPlainFileStaysWhatItIs) {
  QTemporaryDir folder;
  const QString file = folder.filePath("kept.png");
  WriteFile(file, "old");
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  const QString link = folder.filePath("link.png");
  ASSERT_TRUE(QFile::link(file, link));
  const QString pipe = folder.filePath("pipe.png");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

  EXPECT_EQ(WriteFileWhole("new", QFile::encodeName(link)), "");
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
  QFile replaced(file);
  ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
  EXPECT_EQ(replaced.readAll(), "new");
  struct stat mode {};
  ASSERT_EQ(stat(QFile::encodeName(file).constData(), &mode), 0);
  EXPECT_EQ(mode.st_mode & 0777, 0600u);

  // No one reads the pipe: said at once instead of waiting for a reader.
  EXPECT_EQ(WriteFileWhole("x", QFile::encodeName(pipe)), "No such device or address");
  EXPECT_EQ(WriteFileWhole("x", QFile::encodeName(folder.path())), "Is a directory");
  // With a reader, the picture goes through the pipe and the pipe stays.
  const int reader = open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFileWhole("through", QFile::encodeName(pipe)), "");
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "through");
  close(reader);
  EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
  EXPECT_EQ(QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"kept.png", "link.png", "pipe.png"}));
}

}  // namespace
}  // namespace corvania
