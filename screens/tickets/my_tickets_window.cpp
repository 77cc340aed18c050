// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/my_tickets_window.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>

#include "history/calendar.h"
#include "history/import_text.h"
#include "screens/common/picture_words.h"
#include "screens/common/readable_colours.h"
#include "screens/tickets/ledger_chart.h"
#include "screens/tickets/line_worth.h"
#include "screens/tickets/match_stats.h"
#include "screens/tickets/number_grid.h"
#include "screens/tickets/ticket_files.h"
#include "screens/tickets/ticket_keep.h"
#include "screens/tickets/ticket_ledger_text.h"
#include "shell/dialogs/import_tickets.h"
#include "shell/dialogs/keep_tickets.h"
#include "shell/dialogs/prize_dialogs.h"
#include "shell/platform/surface.h"
#include "shell/userdata/ticket_store.h"

namespace corvania {
namespace {

constexpr std::array<ButtonSpec, 4> kButtons{{
    {ButtonId::AddTicket, "Add Ticket", 7, 395, 157, 40},
    {ButtonId::PreviousPage, "Previous Page", 164, 395, 156, 40},
    {ButtonId::NextPage, "Next Page", 320, 395, 156, 40},
    {ButtonId::ExitToMain, "Exit", 476, 395, 156, 40},
}};

constexpr int kLeft = 12;
constexpr int kRight = 628;
constexpr int kRow = 16;
constexpr int kTitleTop = 8;
constexpr int kNewsTop = 26;

// The summary: the totals and the classes at the left, the picture at the right, what a
// line is worth below.
constexpr int kValuesRight = 320;
constexpr int kTotalsTop = 50;
constexpr int kClassesTop = 136;
constexpr int kClassPlaysRight = 156;
constexpr int kClassNewRight = 214;
constexpr int kClassExpectedRight = 320;
const QRect kChartArea(QPoint(336, 50), QPoint(628, 282));
constexpr int kWorthTop = 298;

// The pages of lines: a row per line, its columns at these edges.
constexpr int kHeadTop = 40;
constexpr int kRowsTop = 58;
constexpr int kLinesTotalTop = 378;
constexpr int kNumberRight = 44;
constexpr int kNumbersRight = 63;  // the first of the six numbers, 19 apart
constexpr int kNumberStep = 19;
constexpr int kDaysX = 164;
constexpr int kFromX = 196;
constexpr int kUntilX = 273;
constexpr int kPlaysRight = 392;
constexpr int kBestX = 397;
// The prize classes' columns, by IndexOf(class).
constexpr std::array<int, kMatchClasses - 1> kClassRight{436, 465, 480, 501, 531};
constexpr int kWonRight = 630;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

std::string Counted(std::int64_t count, const char* one, const char* many) {
  return GroupedDigits(static_cast<std::uint64_t>(count)) + ' ' + (count == 1 ? one : many);
}

std::string ShortName(MatchClass matchClass) {
  return matchClass == MatchClass::FivePlusBonus ? "5+B" : std::string(MatchClassName(matchClass));
}

std::string BestText(const LineLedger& line) {
  if (!line.best) return "-";
  if (line.best->matchClass == MatchClass::TwoOrFewer)
    return std::to_string(line.best->mainMatched);
  return ShortName(line.best->matchClass);
}

std::string ShortDays(DayRule days) {
  switch (days) {
    case DayRule::EveryDraw: return "All";
    case DayRule::Fridays: return "Fri";
    case DayRule::Tuesdays: return "Tue";
  }
  return {};
}

std::string Iso(int draw) { return IsoDateText(DateOfDraw(draw)); }

std::string SignedAmount(Cents amount) {
  return (amount > 0 ? "+" : "") + GroupedAmountText(amount);
}

// The cents of a worth, expectation or break-even figure, rounded to the cent.
std::string CentsText(double cents) {
  return GroupedAmountText(static_cast<Cents>(std::llround(cents)));
}

std::int64_t NewPrizes(const LedgerTotals& totals) {
  std::int64_t prizes = 0;
  for (const MatchClass matchClass : kPrizeClasses) prizes += totals.newHits[IndexOf(matchClass)];
  return prizes;
}

// A text on yellow, as the program marks what is new.
void MarkedText(Dc& dc, int x, int y, std::string_view text, Rgb colour) {
  dc.SetBkColor(palette::Yellow);
  dc.SetTextColor(colour);
  dc.TextOut(x, y, text);
  dc.SetBkColor(palette::LightGrey);
}

void MarkedTextRight(Dc& dc, int right, int y, std::string_view text, Rgb colour, bool marked) {
  if (marked) dc.SetBkColor(palette::Yellow);
  dc.SetTextColor(colour);
  TextOutRight(dc, right, y, text);
  dc.SetBkColor(palette::LightGrey);
}

std::string NewsText(const TicketLedger& ledger) {
  const LedgerTotals& totals = ledger.totals;
  std::string text = "New since you last looked: " + Counted(ledger.NewDraws(), "Draw", "Draws") +
                     ", " + Counted(totals.newPlays, "Play", "Plays");
  if (const std::int64_t prizes = NewPrizes(totals); prizes > 0) {
    text += ", " + Counted(prizes, "Prize", "Prizes") + ", won " + GroupedAmountText(totals.newWon);
  }
  return text;
}

void DrawNews(Dc& dc, const TicketLedger& ledger, bool anyLines) {
  if (!anyLines) return;
  if (ledger.NewDraws() > 0 && ledger.totals.newPlays > 0) {
    MarkedText(dc, kLeft, kNewsTop, NewsText(ledger), palette::DarkBlue);
  } else {
    dc.SetTextColor(readable::Grey);
    dc.TextOut(kLeft, kNewsTop, "Nothing new since you last looked.");
  }
}

void DrawTitle(Dc& dc, const std::string& title, int page, int pages) {
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeft, kTitleTop, title);
  dc.SetTextColor(palette::Blue);
  TextOutRight(dc, kRight, kTitleTop,
               "Page " + std::to_string(page + 1) + " of " + std::to_string(pages + 1));
}

void DrawValueRow(Dc& dc, int y, std::string_view name, const std::string& value, Rgb colour) {
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeft, y, name);
  dc.SetTextColor(colour);
  TextOutRight(dc, kValuesRight, y, value);
}

// What the totals leave out: the plays on draws whose numbers are not recorded, the
// prizes won in classes whose prize is not set; empty when nothing is.
std::string TotalsNote(const LedgerTotals& totals) {
  std::string note;
  if (totals.unrecorded > 0) {
    note = Counted(totals.unrecorded, "Play", "Plays") + " on Draws not recorded";
  }
  if (totals.openPrizeHits > 0) {
    if (!note.empty()) note += "; ";
    note += Counted(totals.openPrizeHits, "Prize", "Prizes") + " not set";
  }
  return note;
}

void DrawTotals(Dc& dc, const LedgerTotals& totals) {
  DrawValueRow(dc, kTotalsTop, "Plays (Lines x Draws played)",
               GroupedDigits(static_cast<std::uint64_t>(totals.plays)), palette::Purple);
  DrawValueRow(dc, kTotalsTop + kRow, "Spent", GroupedAmountText(totals.spent), palette::Blue);
  DrawValueRow(dc, kTotalsTop + 2 * kRow, "Won", GroupedAmountText(totals.won), palette::Blue);
  const Cents net = totals.Net();
  DrawValueRow(dc, kTotalsTop + 3 * kRow, "Net", SignedAmount(net),
               net < 0 ? readable::Red : (net > 0 ? readable::Green : palette::Blue));
  const std::string note = TotalsNote(totals);
  if (note.empty()) return;
  dc.SetTextColor(readable::Grey);
  dc.TextOut(kLeft, kTotalsTop + 4 * kRow + 2, note);
}

void DrawClasses(Dc& dc, const LedgerTotals& totals) {
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeft, kClassesTop, "Matched");
  TextOutRight(dc, kClassPlaysRight, kClassesTop, "Plays");
  TextOutRight(dc, kClassNewRight, kClassesTop, "New");
  TextOutRight(dc, kClassExpectedRight, kClassesTop, "Chance Expects");
  const int line = kClassesTop + kRow;
  DrawLine(dc, kLeft, line, kValuesRight, line, PenStyle::Solid, 1, palette::DarkBlue);
  int y = line + 4;
  for (const MatchClass matchClass : kAllMatchClasses) {
    const auto at = static_cast<std::size_t>(IndexOf(matchClass));
    dc.SetTextColor(palette::DarkBlue);
    dc.TextOut(kLeft, y, MatchClassName(matchClass));
    dc.SetTextColor(palette::Purple);
    TextOutRight(dc, kClassPlaysRight, y,
                 GroupedDigits(static_cast<std::uint64_t>(totals.hits[at])));
    // The new prizes, marked; the plays that won nothing are counted among the new plays.
    if (totals.newHits[at] > 0 && matchClass != MatchClass::TwoOrFewer) {
      MarkedTextRight(dc, kClassNewRight, y,
                      GroupedDigits(static_cast<std::uint64_t>(totals.newHits[at])),
                      palette::DarkBlue, true);
    }
    dc.SetTextColor(palette::Blue);
    TextOutRight(dc, kClassExpectedRight, y, GroupedFixedText(totals.expected[at], 2, 3));
    y += kRow;
  }
  DrawLine(dc, kLeft, y + 1, kValuesRight, y + 1, PenStyle::Solid, 1, palette::DarkBlue);
  DrawValueRow(dc, y + 6, "Chance Expects Winnings of", CentsText(totals.expectedWon),
               palette::Blue);
  if (totals.expectedLeavesOut) {
    dc.SetTextColor(readable::Grey);
    dc.TextOut(kLeft, y + 6 + kRow, "Prizes not set are left out ('Prizes' Menu).");
  }
}

void DrawWorth(Dc& dc, const LineWorth& worth, Cents price) {
  dc.SetTextColor(palette::DarkBlue);
  const std::string heading =
      "What a Line at " + GroupedAmountText(price) + " is Worth in the next Draw:";
  dc.TextOut(kLeft, kWorthTop, heading);
  dc.SetTextColor(palette::Blue);
  dc.TextOut(kLeft + TextWidth(heading) + 6, kWorthTop, CentsText(worth.value));
  std::string jackpot;
  if (!worth.jackpot) {
    jackpot = "The Jackpot is not set: 'What a Line is Worth' in the 'Prizes' Menu takes it.";
  } else {
    jackpot = "From the Jackpot of " + GroupedAmountText(*worth.jackpot) + ": " +
              CentsText(worth.jackpotPart);
    if (worth.lambda > 0) {
      jackpot += " (shared: a winning Line takes " + FixedText(100 * worth.jackpotShare, 1, 3) +
                 "% of it)";
    }
  }
  std::string others = "From the other Prizes: " + CentsText(worth.otherPrizes);
  if (worth.leavesOut) others += " (Prizes not set left out)";
  const std::string breakEven =
      worth.breakEvenJackpot > 0
          ? "It is worth its Price with a Jackpot of " + CentsText(worth.breakEvenJackpot) + "."
          : std::string("The other Prizes alone make it worth its Price.");
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeft + 8, kWorthTop + kRow, jackpot);
  dc.TextOut(kLeft + 8, kWorthTop + 2 * kRow, others);
  dc.TextOut(kLeft + 8, kWorthTop + 3 * kRow, breakEven);
  dc.SetTextColor(palette::DarkRed);
  dc.TextOut(kLeft, kWorthTop + 4 * kRow + 6,
             "This is an Expectation over many Draws, not a Forecast of the next one.");
}

void DrawNoTickets(Dc& dc, int y) {
  constexpr std::string_view kHow[] = {
      "No Tickets kept yet. Keep the Lines you play",
      "with 'Add Ticket' below, 'Import Tickets' in",
      "the 'Tickets' Menu, the 'My Tickets' Menu of",
      "Check My Numbers and the Ticket Maker, or",
      "'Keep These Lines' on Wheels.",
  };
  dc.SetTextColor(palette::DarkRed);
  for (const std::string_view line : kHow) {
    dc.TextOut(kLeft, y, line);
    y += kRow;
  }
}

void DrawSummary(Dc& dc, const ScreenView& view, const MyTicketsState& state, int pages) {
  const TicketBook& book = view.tickets;
  const TicketLedger& ledger = view.Ledger();
  DrawTitle(dc,
            "My Tickets: " + Counted(ledger.totals.lines, "Line", "Lines") + " against " +
                Counted(ledger.historyDraws, "Draw", "Draws"),
            0, pages);
  DrawNews(dc, ledger, !book.lines.empty());
  if (book.lines.empty()) {
    DrawNoTickets(dc, kTotalsTop);
  } else {
    DrawTotals(dc, ledger.totals);
  }
  DrawClasses(dc, ledger.totals);
  DrawLedgerChart(dc, kChartArea, ledger);
  DrawWorth(dc, WorthOfLine(WorthInputOf(state, book)), WorthPrice(state, book));
}

void DrawLineHeads(Dc& dc) {
  dc.SetTextColor(palette::DarkBlue);
  TextOutRight(dc, kNumberRight, kHeadTop, "#");
  dc.TextOut(kNumberRight + 6, kHeadTop, "Numbers");
  dc.TextOut(kDaysX, kHeadTop, "Days");
  dc.TextOut(kFromX, kHeadTop, "From");
  dc.TextOut(kUntilX, kHeadTop, "Until");
  TextOutRight(dc, kPlaysRight, kHeadTop, "Plays");
  dc.TextOut(kBestX, kHeadTop, "Best");
  for (const MatchClass matchClass : kPrizeClasses) {
    TextOutRight(dc, kClassRight[static_cast<std::size_t>(IndexOf(matchClass))], kHeadTop,
                 ShortName(matchClass));
  }
  TextOutRight(dc, kWonRight, kHeadTop, "Won");
  DrawLine(dc, 6, kHeadTop + kRow, 634, kHeadTop + kRow, PenStyle::Solid, 1, palette::DarkBlue);
}

void DrawLineRow(Dc& dc, int y, std::size_t index, const TicketLine& line,
                 const LineLedger& checked) {
  MarkedTextRight(dc, kNumberRight, y, std::to_string(index + 1), palette::DarkBlue,
                  checked.newPlays > 0);
  dc.SetTextColor(palette::Blue);
  for (int k = 0; k < kTicketSize; ++k) {
    TextOutRight(dc, kNumbersRight + kNumberStep * k, y,
                 std::to_string(line.numbers[static_cast<std::size_t>(k)]));
  }
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kDaysX, y, ShortDays(line.days));
  dc.TextOut(kFromX, y, Iso(line.firstDraw));
  if (line.lastDraw) dc.TextOut(kUntilX, y, Iso(*line.lastDraw));
  dc.SetTextColor(palette::Purple);
  TextOutRight(dc, kPlaysRight, y, GroupedDigits(static_cast<std::uint64_t>(checked.plays)));
  dc.TextOut(kBestX, y, BestText(checked));
  for (const MatchClass matchClass : kPrizeClasses) {
    const auto at = static_cast<std::size_t>(IndexOf(matchClass));
    if (checked.hits[at] == 0) continue;
    MarkedTextRight(dc, kClassRight[at], y, std::to_string(checked.hits[at]), readable::Green,
                    checked.newHits[at] > 0);
  }
  MarkedTextRight(dc, kWonRight, y, GroupedAmountText(checked.won),
                  checked.won > 0 ? readable::Green : readable::Grey, checked.newWon > 0);
}

// "Lines 21 to 40 of 60".
std::string LinesOfPage(std::size_t first, std::size_t end, std::size_t lines) {
  return "Lines " + std::to_string(first + 1) + " to " + std::to_string(end) + " of " +
         GroupedDigits(lines);
}

// The line under a page of lines: "All 60 Lines: 8,920 Plays, spent ..., won ..., net ...".
std::string AllLinesText(const LedgerTotals& totals) {
  return "All " + Counted(totals.lines, "Line", "Lines") + ": " +
         Counted(totals.plays, "Play", "Plays") + ", spent " + GroupedAmountText(totals.spent) +
         ", won " + GroupedAmountText(totals.won) + ", net " + SignedAmount(totals.Net());
}

void DrawLinesPage(Dc& dc, const ScreenView& view, const MyTicketsState& state, int page,
                   int pages) {
  const TicketBook& book = view.tickets;
  const TicketLedger& ledger = view.Ledger();
  const std::size_t first = FirstLineOf(page);
  const std::size_t end = std::min(book.lines.size(), first + kLinesPerPage);
  if (book.lines.empty()) {
    DrawTitle(dc, "My Tickets: no Lines", page, pages);
    DrawNoTickets(dc, kHeadTop);
    return;
  }
  DrawTitle(dc, "My Tickets: " + LinesOfPage(first, end, book.lines.size()), page, pages);
  dc.SetTextColor(readable::Grey);
  dc.TextOut(kLeft, kNewsTop - 2,
             "New since you last looked on Yellow. Click a Line to choose it.");
  DrawLineHeads(dc);
  for (std::size_t i = first; i < end; ++i) {
    const int y = kRowsTop + kRow * static_cast<int>(i - first);
    DrawLineRow(dc, y, i, book.lines[i], ledger.lines[i]);
    if (state.chosen == i) FrameBox(dc, 5, y - 2, 634, y + kRow - 1, 1, palette::DarkBlue);
  }
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeft, kLinesTotalTop, AllLinesText(ledger.totals));
}

QString LineWords(std::size_t index, const TicketLine& line, const LineLedger& checked,
                  bool chosen) {
  QString text =
      QStringLiteral("Line %1, %2, %3: %4 %5")
          .arg(index + 1)
          .arg(FromUtf8(TicketNumbersText(line.numbers)), words::Text(PlayedOnText(line)))
          .arg(checked.plays)
          .arg(checked.plays == 1 ? QStringLiteral("play") : QStringLiteral("plays"));
  if (checked.best) {
    text += QStringLiteral(", best match %1")
                .arg(checked.best->matchClass == MatchClass::TwoOrFewer
                         ? QString::number(checked.best->mainMatched)
                         : words::Text(MatchClassName(checked.best->matchClass)));
  }
  for (const MatchClass matchClass : kPrizeClasses) {
    const int hits = checked.hits[static_cast<std::size_t>(IndexOf(matchClass))];
    if (hits > 0) {
      text += QStringLiteral(", %1 matched %2")
                  .arg(words::Text(MatchClassName(matchClass)), words::Times(hits));
    }
  }
  text += QStringLiteral(", won %1").arg(FromUtf8(GroupedAmountText(checked.won)));
  if (checked.newPlays > 0) text += QStringLiteral(", new since you last looked");
  if (chosen) text += QStringLiteral(", chosen");
  return text;
}

QString SummaryWords(const TicketLedger& ledger) {
  const LedgerTotals& totals = ledger.totals;
  QString text = words::Text("My Tickets: " + Counted(totals.lines, "line", "lines") + " against " +
                             Counted(ledger.historyDraws, "draw", "draws") + ".");
  if (ledger.NewDraws() > 0 && totals.newPlays > 0)
    text += u' ' + words::Sentence(NewsText(ledger)) + u'.';
  text += QStringLiteral(" %1 (lines times draws played), spent %2, won %3, net %4.")
              .arg(words::Text(Counted(totals.plays, "play", "plays")),
                   FromUtf8(GroupedAmountText(totals.spent)),
                   FromUtf8(GroupedAmountText(totals.won)), FromUtf8(SignedAmount(totals.Net())));
  if (const std::string note = TotalsNote(totals); !note.empty()) {
    text += u' ' + words::Sentence(note) + u'.';
  }
  QStringList classes;
  for (const MatchClass matchClass : kAllMatchClasses) {
    const auto at = static_cast<std::size_t>(IndexOf(matchClass));
    classes << QStringLiteral("%1 matched in %2, chance expects %3")
                   .arg(words::Text(MatchClassName(matchClass)),
                        words::Text(Counted(totals.hits[at], "play", "plays")),
                        FromUtf8(GroupedFixedText(totals.expected[at], 2, 3)));
  }
  text += u' ' + classes.join(QStringLiteral("; ")) +
          QStringLiteral(". Chance expects winnings of %1.")
              .arg(FromUtf8(CentsText(totals.expectedWon)));
  if (totals.expectedLeavesOut) text += QStringLiteral(" Prizes not set are left out.");
  if (ledger.series.empty()) {
    return text + QStringLiteral(
                      " No line played yet: the chart of spent and won over time "
                      "begins with the first draw played.");
  }
  return text + QStringLiteral(
                    " The chart shows spent and won over time, summed draw by draw "
                    "from %1 to %2, against the winnings chance expects.")
                    .arg(words::Text(DateText(DateOfDraw(ledger.series.front().draw))),
                         words::Text(DateText(DateOfDraw(ledger.series.back().draw))));
}

}  // namespace

std::optional<std::size_t> LineAtRow(int page, std::size_t lines, int y) {
  if (page < 1 || y < kRowsTop - 2) return std::nullopt;
  const auto row = static_cast<std::size_t>((y - (kRowsTop - 2)) / kRow);
  const std::size_t line = FirstLineOf(page) + row;
  if (row >= static_cast<std::size_t>(kLinesPerPage) || line >= lines) return std::nullopt;
  return line;
}

MyTicketsWindow::MyTicketsWindow(AnalysisWindow* parent, const ScreenRow& row)
    : AnalysisWindow(parent, row, kButtons), state_(MyTicketsScreen()) {
  FitToLines(state_, Tickets().lines.size());
  AddKey({QKeySequence(Qt::Key_PageUp)}, [this] { StepPage(-1); });
  AddKey({QKeySequence(Qt::Key_PageDown)}, [this] { StepPage(+1); });
  ShowChoices();
}

void MyTicketsWindow::Paint(Dc& dc, const ScreenView& view) {
  dc.SetBkColor(palette::LightGrey);
  FillBox(dc, 1, 1, 637, 439, 3, palette::Red);
  const int pages = LinePages(view.tickets.lines.size());
  const int page = std::clamp(state_.page, 0, pages);
  if (page == 0) {
    DrawSummary(dc, view, state_, pages);
  } else {
    DrawLinesPage(dc, view, state_, page, pages);
  }
}

void MyTicketsWindow::ShowPage(int page) {
  const int shown = SteppedPage(page, 0, Tickets().lines.size());
  if (shown == state_.page) return;
  state_.page = shown;
  ShowChoices();
  FullRepaint();
}

void MyTicketsWindow::StepPage(int step) {
  ShowPage(SteppedPage(state_.page, step, Tickets().lines.size()));
}

void MyTicketsWindow::ShowChoices() {
  const int pages = LinePages(Tickets().lines.size());
  const bool back = state_.page > 0;
  const bool on = state_.page < pages;
  Button(ButtonId::PreviousPage)->setEnabled(back);
  Button(ButtonId::NextPage)->setEnabled(on);
  EnableMenuItem(Command::PreviousPage, back);
  EnableMenuItem(Command::NextPage, on);
  EnableMenuItem(Command::RemoveChosenLine, state_.chosen.has_value());
}

void MyTicketsWindow::FitToReplacedTickets() {
  FitToLines(state_, Tickets().lines.size());
  ShowChoices();
}

void MyTicketsWindow::HandleButton(ButtonId id) {
  switch (id) {
    case ButtonId::AddTicket: AddTicket(this); return;
    case ButtonId::PreviousPage: StepPage(-1); return;
    case ButtonId::NextPage: StepPage(+1); return;
    default: AnalysisWindow::HandleButton(id); return;
  }
}

void MyTicketsWindow::HandleCommand(Command id) {
  const int pages = LinePages(Tickets().lines.size());
  switch (id) {
    case Command::AddTicket: AddTicket(this); return;
    case Command::ImportTickets: ImportTickets(this); return;
    case Command::RemoveChosenLine:
      if (state_.chosen) AskAndRemoveLine(this, *state_.chosen);
      return;
    case Command::PrizeTable: EditPrizeTable(this); return;
    case Command::WhatALineIsWorth: EditLineWorth(this); return;
    case Command::SummaryPage: ShowPage(0); return;
    case Command::LinesPage: ShowPage(1); return;
    case Command::PreviousPage: StepPage(-1); return;
    case Command::NextPage: StepPage(+1); return;
    case Command::LastPage: ShowPage(pages); return;
    default: AnalysisWindow::HandleCommand(id); return;
  }
}

void MyTicketsWindow::OnLeftButtonDown(int x, int y) {
  if (x < 3 || x > 636) return;
  const std::optional<std::size_t> line = LineAtRow(state_.page, Tickets().lines.size(), y);
  if (!line) return;
  const std::size_t clicked = *line;
  if (state_.chosen && *state_.chosen == clicked) {
    state_.chosen.reset();
  } else {
    state_.chosen.emplace(clicked);
  }
  ShowChoices();
  FullRepaint();
}

std::string MyTicketsWindow::DataText() const {
  const ScreenView view = View();
  return LedgerData(view.tickets, view.Ledger(), WorthInputOf(state_, view.tickets));
}

QString MyTicketsWindow::PictureDescription() const {
  const ScreenView view = View();
  const TicketBook& book = view.tickets;
  const TicketLedger& ledger = view.Ledger();
  const int pages = LinePages(book.lines.size());
  const int page = std::clamp(state_.page, 0, pages);
  QString told = QStringLiteral("Page %1 of %2. ").arg(page + 1).arg(pages + 1);
  const QString worth =
      words::Text(LineWorthText(WorthOfLine(WorthInputOf(state_, book)), WorthPrice(state_, book)));
  if (book.lines.empty()) {
    return told +
           QStringLiteral(
               "No tickets kept yet. Keep the lines you play with Add Ticket, Import Tickets in "
               "the Tickets menu, Keep as My Ticket on Check My Numbers, Keep These Tickets on "
               "the Ticket Maker, or Keep These Lines on Wheels. ") +
           worth;
  }
  if (page > 0) {
    QStringList lines;
    const std::size_t first = FirstLineOf(page);
    const std::size_t end = std::min(book.lines.size(), first + kLinesPerPage);
    for (std::size_t i = first; i < end; ++i) {
      lines << LineWords(i, book.lines[i], ledger.lines[i], state_.chosen == i);
    }
    return told + words::Text(LinesOfPage(first, end, book.lines.size())) + QStringLiteral(": ") +
           lines.join(QStringLiteral("; ")) + QStringLiteral(". ") +
           words::Sentence(AllLinesText(ledger.totals)) + u'.';
  }
  return told + SummaryWords(ledger) + u' ' + worth;
}

void MyTicketsWindow::showEvent(QShowEvent* event) {
  AnalysisWindow::showEvent(event);
  shown_ = true;
}

void MyTicketsWindow::OnDestroy() {
  // The user has looked: what is new now is no longer new the next time.
  if (shown_) {
    TicketBook& book = Tickets();
    const SeenMarker seen = SeenNow(History().TotalDraws);
    if (book.seen != seen) {
      book.seen = seen;
      SaveSeenMarker(seen);
    }
  }
  AnalysisWindow::OnDestroy();
}

}  // namespace corvania
