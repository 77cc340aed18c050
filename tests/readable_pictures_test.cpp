// SPDX-License-Identifier: GPL-3.0-or-later
// The screens that came after the first ten as a reader sees them: every text of the
// Chance Check, Check My Numbers, the Ticket Maker, My Tickets and Wheels, and every text
// "Show What Chance Expects" adds to a chart, reaches a contrast of 4.5:1 against its
// background, stays inside the picture above the buttons and runs into no other text, also
// with the widest values each can show (a history of 32,767 draws, one ticket left, every
// filter set, a thousand ticket lines played on every draw of it, a jackpot won, a wheel
// on all 49 numbers, a wheel that breaks its guarantee almost everywhere).

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screens/common/chart_geometry.h"
#include "screens/tickets/my_tickets_view.h"
#include "screens/tickets/number_pick.h"
#include "screens/tickets/wheel_state.h"
#include "shell/platform/surface.h"
#include "shell/userdata/ticket_store.h"
#include "tests/core/wheel_fixtures.h"
#include "tests/draw_fixtures.h"
#include "tests/test_support.h"
#include "tests/ticket_book_support.h"
#include "tests/ticket_fixtures.h"

namespace corvania {
namespace {

using namespace testing_support;

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it:
// (L1 + 0.05) / (L2 + 0.05), L the relative luminance of the lighter and the darker one.
double Luminance(Rgb colour) {
  const auto linear = [](std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Inside the frame (3 pixels wide round the picture) and above the buttons at y 395.
const QRect kTextArea(3, 3, 632, 392);

std::string Describe(const DrawnText& text) {
  std::ostringstream out;
  out << '"' << text.text << "\" at (" << text.cells.x() << "," << text.cells.y() << ")-("
      << text.cells.right() << "," << text.cells.bottom() << ")";
  return out.str();
}

bool Blank(const DrawnText& text) { return text.text.find_first_not_of(' ') == std::string::npos; }

// Where a text shows: its cells without its leading and trailing blanks.
QRect Ink(const DrawnText& text) {
  const std::size_t first = text.text.find_first_not_of(' ');
  const std::size_t last = text.text.find_last_not_of(' ');
  const int left = TextWidth(std::string_view(text.text).substr(0, first));
  const int right = TextWidth(std::string_view(text.text).substr(last + 1));
  return text.cells.adjusted(left, 0, -right, 0);
}

// Two texts run together when less than 3 pixels stand between them on a row, or when they
// share more than the one row of their cells that holds no ink of a digit (the stacked
// digits of the number labels, 13 pixels apart, share it).
bool RunTogether(const DrawnText& a, const DrawnText& b) {
  return Ink(a).adjusted(-3, 1, 3, -1).intersects(Ink(b));
}

// Each text of `checked` can be read, lies in the text area and runs into no other text of
// `all` (blank texts, which only wipe, are left out).
::testing::AssertionResult Readable(const std::vector<DrawnText>& checked,
                                    const std::vector<DrawnText>& all) {
  std::set<std::string> faults;
  for (const DrawnText& text : checked) {
    if (Blank(text)) continue;
    if (const double ratio = Contrast(text.colour, text.background); ratio < 4.5) {
      faults.insert(Describe(text) + " has a contrast of only " + std::to_string(ratio));
    }
    if (!kTextArea.contains(text.cells)) faults.insert(Describe(text) + " leaves the picture");
    for (const DrawnText& other : all) {
      const bool itself = other.cells == text.cells && other.text == text.text;
      if (itself || Blank(other) || !RunTogether(text, other)) continue;
      const std::string one = Describe(text), two = Describe(other);
      faults.insert(std::min(one, two) + " and " + std::max(one, two) + " run into each other");
    }
  }
  if (faults.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  for (const std::string& fault : faults) failure << fault << "\n";
  return failure;
}

::testing::AssertionResult Readable(const std::vector<DrawnText>& texts) {
  return Readable(texts, texts);
}

// The texts of a whole paint of `window`.
std::vector<DrawnText> TextsOf(AnalysisWindow* window) {
  const TextRecord record;
  window->InvalidateAll();
  window->UpdateWindow();
  return record.Texts();
}

// 32,767 draws: as many as the history holds, every one the same, so that the counts run
// from 0 to 32,767 and every statistic is as large as it gets.
std::vector<DrawRecord> FullSameHistory() {
  return std::vector<DrawRecord>(kMaxTotalDraws, Draw({1, 2, 3, 4, 5, 6}, 7));
}

// 32,767 draws at random: four- and five-digit counts and long fractions everywhere.
std::vector<DrawRecord> FullRandomHistory() {
  std::mt19937 engine(24);
  std::vector<DrawRecord> draws;
  draws.reserve(kMaxTotalDraws);
  std::vector<int> numbers(49);
  for (int n = 1; n <= 49; ++n) numbers[n - 1] = n;
  while (static_cast<int>(draws.size()) < kMaxTotalDraws) {
    std::shuffle(numbers.begin(), numbers.end(), engine);
    std::sort(numbers.begin(), numbers.begin() + 6);
    draws.push_back(
        Draw({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]}, numbers[6]));
  }
  return draws;
}

using testing_support::FixtureBook;
using testing_support::FixtureHistory;

class ReadablePicturesTest : public ProgramTest {
 protected:
  void SetUp() override {
    PickedNumbers() = {};
    TicketMaker() = {};
    Wheels() = {};
    ProgramTest::SetUp();
  }
  AnalysisWindow* OpenOn(std::vector<DrawRecord> archive, Command item) {
    LoadHistory(History(), std::move(archive));
    OpenMain();
    EXPECT_TRUE(Choose(main_, item));
    return AnalysisWindow::FirstLevel();
  }
  static void Pick(AnalysisWindow* screen, Qt::MouseButton button, int number) {
    Press(screen, button, PickGridX(number) + 17, PickGridY(number) + 17);
  }
};

TEST_F(ReadablePicturesTest, ChanceCheckInEveryPeriodAndOnTheWidestHistories) {
  struct Case {
    const char* history;
    std::vector<DrawRecord> archive;
  };
  const Case cases[] = {
      {"built-in", BuiltinArchive()},
      {"the same draw 208 times", ArchiveOf(SameDrawTable())},
      {"the same draw 32767 times", FullSameHistory()},
      {"32767 draws at random", FullRandomHistory()},
  };
  for (const Case& c : cases) {
    AnalysisWindow* screen = OpenOn(c.archive, Command::OpenChanceCheck);
    ASSERT_NE(screen, nullptr);
    for (int period = 1; period <= 6; ++period) {
      for (const ButtonId bonus : {ButtonId::BonusIncluded, ButtonId::BonusExcluded}) {
        SCOPED_TRACE(std::string(c.history) + ", period " + std::to_string(period) +
                     (bonus == ButtonId::BonusIncluded ? ", bonus included" : ", excluded"));
        ASSERT_TRUE(Choose(screen, TimePeriodCommand(period)));
        Click(screen, bonus);
        EXPECT_TRUE(Readable(TextsOf(screen)));
      }
    }
  }
}

TEST_F(ReadablePicturesTest, CheckMyNumbersPickingTypingAndChecking) {
  struct Case {
    const char* what;
    std::vector<DrawRecord> archive;
    std::vector<int> picks;
    std::vector<Qt::Key> keys;
  };
  const std::vector<Qt::Key> refused = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_Return};
  const Case cases[] = {
      {"nothing picked", BuiltinArchive(), {}, {}},
      {"a number being typed", BuiltinArchive(), {5, 16}, {Qt::Key_4, Qt::Key_7}},
      {"a number refused", BuiltinArchive(), {5}, refused},
      {"a seventh number refused", BuiltinArchive(), {5, 16, 20, 22, 26, 38, 49}, {}},
      {"ten best matches", BuiltinArchive(), {5, 16, 20, 22, 26, 38}, {}},
      {"32767 draws", FullRandomHistory(), {44, 45, 46, 47, 48, 49}, {}},
      {"one draw matched",
       ArchiveOf(TableOf(Draw({1, 2, 3, 4, 5, 6}, 7))),
       {6, 40, 41, 42, 43, 44},
       {}},
      {"no draw matched", ArchiveOf(SameDrawTable()), {40, 41, 42, 43, 44, 45}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickedNumbers() = {};
    AnalysisWindow* screen = OpenOn(c.archive, Command::OpenCheckMyNumbers);
    ASSERT_NE(screen, nullptr);
    for (const int n : c.picks) Pick(screen, Qt::LeftButton, n);
    for (const Qt::Key key : c.keys) QTest::keyClick(screen, key);
    EXPECT_TRUE(Readable(TextsOf(screen)));
  }
}

TEST_F(ReadablePicturesTest, TicketMakerWithItsWidestFiltersAndCounts) {
  struct Case {
    const char* what;
    std::vector<int> leftOut, mustIn;
    std::vector<Command> choices;
    bool make;
  };
  const Case cases[] = {
      {"no filter", {}, {}, {}, false},
      {"every filter, four numbers each way",
       {1, 12, 23, 34},
       {46, 47, 48, 49},
       {LowestSumCommand(100), HighestSumCommand(200), Command::OddCount0, Command::MaxRun1},
       false},
      {"one ticket left", {}, {1, 2, 3, 4, 5, 6}, {}, true},
      {"44 tickets removed", {}, {}, {static_cast<Command>(IdOf(Command::MaxRun1) + 4)}, true},
      {"no ticket passes", {}, {1, 2, 3, 4, 5, 6, 7}, {}, true},
      {"fewer tickets than asked", {}, {1, 2, 3, 4, 5}, {LowestSumCommand(140)}, true},
      {"ten tickets", {}, {}, {Command::TicketCount10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TicketMaker() = {};
    AnalysisWindow* screen = OpenOn(BuiltinArchive(), Command::OpenTicketMaker);
    ASSERT_NE(screen, nullptr);
    for (const int n : c.leftOut) Pick(screen, Qt::LeftButton, n);
    for (const int n : c.mustIn) Pick(screen, Qt::RightButton, n);
    for (const Command choice : c.choices) ASSERT_TRUE(Choose(screen, choice));
    if (c.make) Click(screen, ButtonId::MakeTickets);
    EXPECT_TRUE(Readable(TextsOf(screen)));
  }
}

TEST_F(ReadablePicturesTest, MyTicketsOnEveryPageWithItsWidestFigures) {
  // The prizes of every class, with a jackpot of five millions won by the first line.
  PrizeTable prizes;
  prizes.prizes = {Cents{500'000'000}, Cents{5'000'000}, Cents{150'000}, Cents{5'000},
                   Cents{1'000}};
  const auto withPrizes = [&](TicketBook book) {
    book.prizes = prizes;
    if (!book.lines.empty()) book.lines.front().numbers = {1, 2, 3, 4, 5, 6};
    return book;
  };
  TicketBook one;
  one.lines.push_back({{3, 9, 17, 22, 35, 41}, 823, std::nullopt, DayRule::EveryDraw, 100, ""});
  TicketBook ended = FixtureBook();
  struct Case {
    const char* what;
    std::vector<DrawRecord> archive;
    TicketBook book;
    MyTicketsState worth;
  };
  const Case cases[] = {
      {"no ticket", BuiltinArchive(), {}, {}},
      {"one ticket not played yet", BuiltinArchive(), one, {}},
      {"the hand-worked book, new draws marked",
       FixtureHistory(),
       ended,
       {.jackpot = 123'456'789, .linesSold = 25'000'000}},
      {"60 lines from 1995",
       BuiltinArchive(),
       withPrizes(RandomBook(60, 600)),
       {.linesSold = 13'983'816, .price = 250}},
      {"1000 lines over 32767 draws",
       FullRandomHistory(),
       withPrizes(RandomBook(1000, 0)),
       {.jackpot = 9'999'999'999, .linesSold = 10'000'000'000}},
  };
  for (const Case& c : cases) {
    LoadHistory(History(), c.archive);
    std::vector<DrawRecord> archive = c.archive;
    if (!c.book.lines.empty() && c.book.lines.front().numbers == Ticket{1, 2, 3, 4, 5, 6}) {
      archive.back() = Draw({1, 2, 3, 4, 5, 6}, 7);  // the jackpot, in the newest draw
      LoadHistory(History(), archive);
    }
    OpenMain();
    ASSERT_TRUE(SaveTicketBook(Tickets(), c.book, QStringLiteral("a test")).saved());
    MyTicketsScreen() = c.worth;
    ASSERT_TRUE(Choose(main_, Command::OpenMyTickets));
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    ASSERT_NE(screen, nullptr);
    const int pages = LinePages(c.book.lines.size());
    for (int page = 0; page <= std::min(pages, 3); ++page) {
      SCOPED_TRACE(std::string(c.what) + ", page " + std::to_string(page + 1));
      MyTicketsScreen().page = page;
      EXPECT_TRUE(Readable(TextsOf(screen)));
    }
  }
  ASSERT_TRUE(SaveTicketBook(Tickets(), TicketBook{}, QStringLiteral("a test")).saved());
}

// Wheels before a wheel, while one is made, with the notes that say why none was, with
// wheels of one line, of a pool with a published record and of all 49 numbers, and with
// an imported one that breaks its guarantee in most of the 13,983,816 ways six numbers
// can be drawn (its counterexample marked on the grid); the history's counts at their
// widest on 32,767 draws.
TEST_F(ReadablePicturesTest, WheelsFromAnEmptyPoolToTheWidestWheelAndItsBrokenImport) {
  const auto pool = [](int first, int last, int t, int m, bool make) {
    return [=](AnalysisWindow* screen) {
      for (int n = first; n <= last; ++n) Pick(screen, Qt::LeftButton, n);
      ASSERT_TRUE(Choose(screen, GuaranteeCommand(t, m)));
      if (!make) return;
      Click(screen, ButtonId::MakeWheel);
      ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->IsWorking(); }, 60000));
    };
  };
  const auto imported = [](AnalysisWindow*) {
    // Eight disjoint lines and one more: 49 numbers, far from "3 if 6".
    wheel_fixtures::Lines lines;
    for (int first = 1; first <= 43; first += 6) {
      lines.push_back(wheel_fixtures::Numbers(first, first + 5));
    }
    lines.push_back(wheel_fixtures::Numbers(44, 49));
    WheelProgress progress;
    Wheels().pool = NumbersUsed(lines);
    Wheels().report = ReportOnLines(std::move(lines), Wheels().guarantee, progress);
    ASSERT_TRUE(Wheels().report);
    ASSERT_FALSE(Wheels().report->check.Holds());
  };
  struct Case {
    const char* what;
    std::vector<DrawRecord> archive;
    std::function<void(AnalysisWindow*)> set;
  };
  const Case cases[] = {
      {"an empty pool", BuiltinArchive(), {}},
      {"a pool not made yet", BuiltinArchive(), pool(20, 49, 5, 6, false)},
      {"too few numbers", BuiltinArchive(), pool(1, 5, 3, 6, true)},
      {"more lines than a wheel may have", BuiltinArchive(), pool(1, 49, 4, 6, true)},
      {"one line", BuiltinArchive(), pool(43, 49, 3, 6, true)},
      {"a wheel beside its published record", BuiltinArchive(), pool(38, 49, 3, 3, true)},
      {"thirty numbers, and 35 more", BuiltinArchive(), pool(1, 30, 3, 6, true)},
      {"all 49 numbers, 32767 draws", FullRandomHistory(), pool(1, 49, 3, 6, true)},
      {"being made", BuiltinArchive(),
       [&](AnalysisWindow* screen) {
         pool(1, 25, 4, 6, false)(screen);
         Click(screen, ButtonId::MakeWheel);
         ASSERT_TRUE(screen->IsWorking());
       }},
      {"stopped", BuiltinArchive(),
       [&](AnalysisWindow* screen) {
         pool(1, 25, 4, 6, false)(screen);
         Click(screen, ButtonId::MakeWheel);
         Click(screen, ButtonId::CancelWheel);
       }},
      {"an imported wheel broken in most ways", FullRandomHistory(), imported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Wheels() = {};
    AnalysisWindow* screen = OpenOn(c.archive, Command::OpenWheels);
    ASSERT_NE(screen, nullptr);
    if (c.set) c.set(screen);
    EXPECT_TRUE(Readable(TextsOf(screen)));
  }
}

// The charts keep their own colours; what the overlay writes on them (the note that the
// axis does not start at 0) can be read and stands clear of their texts.
TEST_F(ReadablePicturesTest, WhatChanceExpectsAddsToTheCharts) {
  struct Case {
    const char* what;
    std::vector<DrawRecord> archive;
    ButtonId button;
    std::function<void(AnalysisWindow*)> set;
  };
  const auto period = [](Command command) {
    return [command](AnalysisWindow* screen) { ASSERT_TRUE(Choose(screen, command)); };
  };
  const Case cases[] = {
      {"Frequency Analyzer, past 6 months", BuiltinArchive(), ButtonId::FrequencyAnalyses,
       period(Command::PastSixMonths)},
      {"Frequency Analyzer, 32767 draws", FullRandomHistory(), ButtonId::FrequencyAnalyses,
       period(Command::PastTwoYears)},
      {"Conjunction Analyzer, every number once with 49", ArchiveOf(EvenPartnersTable()),
       ButtonId::ConjunctionAnalyses,
       [](AnalysisWindow* screen) {
         ASSERT_TRUE(Choose(screen, Command::PastSixWeeks));
         Press(screen, Qt::LeftButton, bar_chart::BarX(49), 380);
       }},
      {"Frequency Chart", BuiltinArchive(), ButtonId::FrequencyChart, {}},
      {"Frequency Chart, 32767 draws", FullRandomHistory(), ButtonId::FrequencyChart, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHistory(History(), c.archive);
    OpenMain();
    Shared().showWhatChanceExpects = false;
    AnalysisWindow* screen = OpenScreen(c.button);
    if (c.button == ButtonId::FrequencyChart) {
      Click(screen, ButtonId::OpenSecondLevel);
      screen = AnalysisWindow::SecondLevel();
    }
    ASSERT_NE(screen, nullptr);
    if (c.set) c.set(screen);
    const std::vector<DrawnText> off = TextsOf(screen);
    ASSERT_TRUE(Choose(screen, Command::ShowWhatChanceExpects));
    const std::vector<DrawnText> on = TextsOf(screen);
    std::vector<DrawnText> added;
    for (const DrawnText& text : on) {
      const bool drawnBefore = std::any_of(off.begin(), off.end(), [&](const DrawnText& o) {
        return o.cells == text.cells && o.text == text.text && o.colour == text.colour;
      });
      if (!drawnBefore) added.push_back(text);
    }
    EXPECT_FALSE(added.empty());
    EXPECT_TRUE(Readable(added, on));
  }
}

}  // namespace
}  // namespace corvania
