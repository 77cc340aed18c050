// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The invariants that hold after every user action, for the script tool's `check` command
// (the random-use test sends it after every event):
//   - WindowState is a screen of the screen table and names exactly the screens that are
//     open, at most one screen per level, and the level pointers the commands are routed by
//     agree with them;
//   - TimePeriod 0..6, TestedNumber 1..49, BonusMode 6 or 7;
//   - every item of the main window's menu (About, the Data items, the screens of "More
//     Analyses", the help items) is grayed exactly while a screen is open;
//   - "Show What Chance Expects" is checked on every open window that has it exactly while
//     the setting is on;
//   - the draw tables agree with each other, every draw is a valid record;
//   - the history changes only by a save, a restore or a file taken in; a save changes or
//     appends one draw only, and the saved file loads and holds the history as it is now;
//   - the numbers picked on Check My Numbers are at most six different numbers 1..49, with
//     at most three digits typed; the Ticket Maker's filters are in range, no number is both
//     left out and kept in, and every ticket it shows is six different numbers, ascending,
//     that pass every filter, no more tickets than asked for;
//   - the Wheels screen's pool holds numbers 1..49 only, its guarantee is one the menu
//     offers and shows as chosen; a wheel shown belongs to the pool and the guarantee shown,
//     has at most 1,000 lines of six numbers 1..49 of its pool, what it says of its
//     guarantee is what a check of its lines finds anew, and its lines expected in each
//     class are those of as many lines; "Cancel" can be pressed exactly while a wheel is
//     being made, "Make Wheel" exactly while not; the lines kept are lines, each once;
//   - every line of My Tickets is one the store keeps, at most kMaxTicketLines of them; the
//     ledger adds up (each line's classes to its checked plays, the lines to the totals,
//     what chance expects to the checked plays, the picture's last point to the totals);
//     while My Tickets is open its page and chosen line are among the book's, and "Keep as
//     My Ticket" and "Keep These Tickets" are enabled exactly while there are six numbers
//     picked and tickets made;
//   - at start the history is the saved one (or the built-in one while nothing is saved).

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "screens/screen_table.h"
#include "screens/tickets/my_tickets_view.h"
#include "screens/tickets/number_pick.h"
#include "screens/tickets/ticket_book.h"
#include "screens/tickets/ticket_ledger.h"
#include "screens/tickets/wheel_state.h"
#include "shell/app/analysis_window.h"
#include "shell/core/settings.h"
#include "shell/userdata/user_data.h"

namespace corvania::script {

class InvariantCheck {
 public:
  // The faults found now; empty when every invariant holds.
  std::vector<std::string> Run() {
    std::vector<std::string> faults;
    CheckSettings(faults);
    CheckScreens(faults);
    CheckMainMenu(faults);
    CheckChanceItem(faults);
    CheckTables(faults);
    CheckHistory(faults);
    CheckTickets(faults);
    CheckWheels(faults);
    CheckTicketBook(faults);
    CheckKeepItems(faults);
    return faults;
  }

 private:
  using Archive = std::vector<DrawRecord>;

  static void Fault(std::vector<std::string>& faults, std::string text) {
    faults.push_back(std::move(text));
  }

  // Whether `ticket` passes `filters`, worked out here on its own rather than by the
  // counting that makes the tickets.
  static bool Passes(const Ticket& ticket, const TicketFilters& filters) {
    NumberSet held;
    int sum = 0;
    int odd = 0;
    int run = 0;
    int longestRun = 0;
    for (std::size_t k = 0; k < ticket.size(); ++k) {
      held.set(ticket[k]);
      sum += ticket[k];
      odd += ticket[k] % 2;
      run = k > 0 && ticket[k] == ticket[k - 1] + 1 ? run + 1 : 1;
      longestRun = std::max(longestRun, run);
    }
    return (held & filters.leftOut).none() && (held & filters.mustIn) == filters.mustIn &&
           sum >= filters.sumLow && sum <= filters.sumHigh &&
           (!filters.oddCount || odd == *filters.oddCount) && longestRun <= filters.maxRun;
  }

  static void CheckTickets(std::vector<std::string>& faults) {
    const NumberPick& pick = PickedNumbers();
    NumberSet picked;
    for (const std::uint8_t n : pick.picked) {
      if (n < 1 || n > 49 || picked.test(n)) Fault(faults, "picked number " + std::to_string(n));
      if (n >= 1 && n <= 49) picked.set(n);
    }
    if (pick.picked.size() > 6) Fault(faults, "more than six numbers picked");
    const std::string& typed = pick.typed.digits;
    if (typed.size() > kMostTypedDigits || pick.typed.bonus ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      Fault(faults, "typed '" + typed + "' is not up to three digits");
    }
    const TicketMakerState& maker = TicketMaker();
    const TicketFilters& filters = maker.filters;
    if (filters.leftOut.test(0) || filters.mustIn.test(0) ||
        (filters.leftOut & filters.mustIn).any()) {
      Fault(faults, "a number both left out and kept in, or number 0 marked");
    }
    if (filters.sumLow < kSmallestTicketSum || filters.sumHigh > kLargestTicketSum ||
        filters.sumLow > filters.sumHigh) {
      Fault(faults,
            "sum range " + std::to_string(filters.sumLow) + ".." + std::to_string(filters.sumHigh));
    }
    if ((filters.oddCount && (*filters.oddCount < 0 || *filters.oddCount > 6)) ||
        filters.maxRun < 1 || filters.maxRun > kNoRunLimit) {
      Fault(faults, "odd count or run limit out of range");
    }
    if (maker.ticketCount < 1 || maker.ticketCount > kMostTicketsAtOnce ||
        maker.tickets.size() > static_cast<std::size_t>(maker.ticketCount) ||
        (!maker.made && !maker.tickets.empty())) {
      Fault(faults, "ticket count " + std::to_string(maker.ticketCount) + " with " +
                        std::to_string(maker.tickets.size()) + " tickets");
    }
    for (std::size_t k = 0; k < maker.tickets.size(); ++k) {
      const Ticket& ticket = maker.tickets[k];
      const bool ascending =
          std::adjacent_find(ticket.begin(), ticket.end(), std::greater_equal<>()) == ticket.end();
      if (!ascending || ticket.front() < 1 || ticket.back() > 49 || !Passes(ticket, filters) ||
          std::find(maker.tickets.begin(), maker.tickets.begin() + static_cast<std::ptrdiff_t>(k),
                    ticket) != maker.tickets.begin() + static_cast<std::ptrdiff_t>(k)) {
        std::string text = TicketsText(std::span(&ticket, 1));
        text.pop_back();  // its line end
        Fault(faults, "ticket " + text + " breaks its filters");
      }
    }
  }

  static bool IsLine(NumberMask line) {
    return CountOf(line) == kTicketSize &&
           (line & ~((BitOf(kLargestPool + 1) - 1) & ~NumberMask{1})) == 0;
  }

  // What the wheel shown says of itself, against its lines.
  void CheckWheelReport(const WheelsState& state, std::vector<std::string>& faults) {
    const WheelReport& report = *state.report;
    if (report.pool != state.pool || report.guarantee != state.guarantee) {
      Fault(faults, "the wheel shown is not for the pool and guarantee shown");
    }
    if (report.lines.empty() || report.lines.size() > kMostWheelLines ||
        !std::all_of(report.lines.begin(), report.lines.end(), IsLine) ||
        (NumbersUsed(report.lines) & ~report.pool) != 0) {
      Fault(faults, "the wheel shown has " + std::to_string(report.lines.size()) +
                        " lines, not all of six numbers of its pool");
      return;
    }
    for (const MatchClass c : kPrizeClasses) {
      if (report.odds.linesInClass[IndexOf(c)] != report.lines.size() * TicketsInClass(c) * 43) {
        Fault(faults, "the wheel's lines expected in class " + std::string(MatchClassName(c)) +
                          " are not those of as many lines");
      }
    }
    // Checked anew once for each wheel shown.
    if (checkedLines_ == report.lines && checkedGuarantee_ == report.guarantee) return;
    checkedLines_ = report.lines;
    checkedGuarantee_ = report.guarantee;
    const GuaranteeCheck again = CheckGuarantee(report.pool, report.guarantee, report.lines);
    if (again.checked != report.check.checked || again.failing != report.check.failing ||
        again.counterexample != report.check.counterexample) {
      Fault(faults, "the wheel says \"" + CheckSentence(report.check) + "\" but its lines give \"" +
                        CheckSentence(again) + "\"");
    }
  }

  void CheckWheels(std::vector<std::string>& faults) {
    const WheelsState& state = Wheels();
    if ((state.pool & ~((BitOf(kLargestPool + 1) - 1) & ~NumberMask{1})) != 0) {
      Fault(faults, "the pool holds a number outside 1..49");
    }
    if (!IsOffered(state.guarantee))
      Fault(faults, "the guarantee " + GuaranteeText(state.guarantee) + " is not offered");
    if (state.report) CheckWheelReport(state, faults);
    const AnalysisWindow* window = AnalysisWindow::FirstLevel();
    if (Shared().WindowState != Screen::Wheels || window == nullptr) return;
    const bool working = window->IsWorking();
    if (window->Button(ButtonId::CancelWheel)->isEnabled() != working ||
        window->Button(ButtonId::MakeWheel)->isEnabled() == working) {
      Fault(faults, std::string("'Make Wheel' and 'Cancel' do not show that a wheel is ") +
                        (working ? "being made" : "not being made"));
    }
    const Command chosen = GuaranteeCommand(state.guarantee.t, state.guarantee.m);
    for (const QAction* item : window->MenuActions()) {
      const auto command = static_cast<Command>(item->data().toInt());
      if (InRange(command, Command::FirstGuarantee, Command::LastGuarantee) &&
          item->isChecked() != (command == chosen)) {
        Fault(faults, "the 'Guarantee' menu does not mark " + GuaranteeText(state.guarantee));
      }
    }
  }

  static void CheckTicketBook(std::vector<std::string>& faults) {
    const TicketBook& book = Tickets();
    if (book.lines.size() > static_cast<std::size_t>(kMaxTicketLines)) {
      Fault(faults, "My Tickets holds " + std::to_string(book.lines.size()) + " lines");
    }
    for (std::size_t i = 0; i < book.lines.size(); ++i) {
      if (const std::string fault = TicketLineFault(book.lines[i]); !fault.empty()) {
        Fault(faults, "ticket line " + std::to_string(i + 1) + ": " + fault);
      }
    }
    const TicketLedger& ledger = KeptLedger(History(), book);
    std::int64_t plays = 0;
    std::int64_t checked = 0;
    for (std::size_t i = 0; i < ledger.lines.size(); ++i) {
      const LineLedger& line = ledger.lines[i];
      int classes = 0;
      for (const int hits : line.hits) classes += hits;
      if (classes != line.CheckedPlays() || line.unrecorded > line.plays) {
        Fault(faults, "ticket line " + std::to_string(i + 1) + "'s classes do not add up");
      }
      plays += line.plays;
      checked += line.CheckedPlays();
    }
    const LedgerTotals& totals = ledger.totals;
    double expected = 0;
    for (const double e : totals.expected) expected += e;
    if (ledger.lines.size() != book.lines.size() || totals.plays != plays ||
        totals.CheckedPlays() != checked ||
        std::abs(expected - static_cast<double>(checked)) > 1e-6 * (1.0 + checked)) {
      Fault(faults, "the ledger's totals do not add up");
    }
    if (!ledger.series.empty() &&
        (ledger.series.back().spent != totals.spent || ledger.series.back().won != totals.won)) {
      Fault(faults, "the picture of spent and won ends elsewhere than the totals");
    }
    if (Shared().WindowState == Screen::MyTickets) {
      const MyTicketsState& screen = MyTicketsScreen();
      if (screen.page < 0 || screen.page > LinePages(book.lines.size()) ||
          (screen.chosen && *screen.chosen >= book.lines.size())) {
        Fault(faults, "My Tickets shows page " + std::to_string(screen.page) +
                          " or a chosen line that is not there");
      }
    }
  }

  // An item's enabled state on the open screen, when it has the item.
  static std::optional<bool> ItemEnabled(Command command) {
    const AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    if (screen == nullptr) return std::nullopt;
    for (const QAction* item : screen->MenuActions()) {
      if (item->data().toInt() == IdOf(command)) return item->isEnabled();
    }
    return std::nullopt;
  }

  static void CheckKeepItems(std::vector<std::string>& faults) {
    const std::optional<bool> keepPicked = ItemEnabled(Command::KeepAsMyTicket);
    if (keepPicked && *keepPicked != (PickedNumbers().picked.size() == 6)) {
      Fault(faults, "\"Keep as My Ticket\" is " + std::string(*keepPicked ? "enabled" : "grayed") +
                        " with " + std::to_string(PickedNumbers().picked.size()) +
                        " numbers picked");
    }
    const TicketMakerState& maker = TicketMaker();
    const std::optional<bool> keepMade = ItemEnabled(Command::KeepTheseTickets);
    if (keepMade && *keepMade != (maker.made && !maker.tickets.empty())) {
      Fault(faults, "\"Keep These Tickets\" is " + std::string(*keepMade ? "enabled" : "grayed") +
                        " with " + std::to_string(maker.tickets.size()) + " tickets made");
    }
  }

  static void CheckSettings(std::vector<std::string>& faults) {
    const SharedSettings& s = Shared();
    if (FindScreen(ScreenTable(), s.WindowState) == nullptr) {
      Fault(faults, "WindowState " + std::to_string(NumberOf(s.WindowState)) + " is no screen");
    }
    if (s.TimePeriod < 0 || s.TimePeriod > 6) {
      Fault(faults, "TimePeriod " + std::to_string(s.TimePeriod) + " is not 0..6");
    }
    if (s.TestedNumber < 1 || s.TestedNumber > 49) {
      Fault(faults, "TestedNumber " + std::to_string(s.TestedNumber) + " is not 1..49");
    }
    if (s.BonusMode != 6 && s.BonusMode != 7) {
      Fault(faults, "BonusMode " + std::to_string(s.BonusMode) + " is not 6 or 7");
    }
  }

  static QString TitleOf(Screen state) {
    return QString::fromUtf8(FindScreen(ScreenTable(), state)->title);
  }

  static std::string Title(const QWidget* window) {
    return window == nullptr ? std::string("none")
                             : '"' + window->windowTitle().toStdString() + '"';
  }

  static void CheckScreens(std::vector<std::string>& faults) {
    AnalysisWindow* main = AnalysisWindow::Main();
    std::vector<AnalysisWindow*> first;
    std::vector<AnalysisWindow*> second;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<AnalysisWindow*>(widget);
      if (window == nullptr || window == main || !window->isVisible()) continue;
      (window->ParentWindow() == main ? first : second).push_back(window);
    }
    if (first.size() > 1 || second.size() > 1) {
      Fault(faults, std::to_string(first.size()) + " first-level and " +
                        std::to_string(second.size()) + " second-level screens are open");
      return;
    }
    AnalysisWindow* openFirst = first.empty() ? nullptr : first.front();
    AnalysisWindow* openSecond = second.empty() ? nullptr : second.front();
    if (openSecond != nullptr && openSecond->ParentWindow() != openFirst) {
      Fault(faults, "the second-level screen " + Title(openSecond) +
                        " is not owned by the open first-level screen");
    }
    if (AnalysisWindow::FirstLevel() != openFirst || AnalysisWindow::SecondLevel() != openSecond) {
      Fault(faults, "the routing knows first " + Title(AnalysisWindow::FirstLevel()) +
                        " and second " + Title(AnalysisWindow::SecondLevel()) + ", but open are " +
                        Title(openFirst) + " and " + Title(openSecond));
    }

    const Screen state = Shared().WindowState;
    const ScreenRow* open = FindScreen(ScreenTable(), state);
    if (open == nullptr) return;  // CheckSettings reports it
    const bool secondLevel = IsSecondLevel(*open);
    const Screen firstState = secondLevel ? open->parent : state;
    const QString expectFirst = firstState != Screen::Main ? TitleOf(firstState) : QString();
    const QString expectSecond = secondLevel ? TitleOf(state) : QString();
    const QString gotFirst = openFirst != nullptr ? openFirst->windowTitle() : QString();
    const QString gotSecond = openSecond != nullptr ? openSecond->windowTitle() : QString();
    if (gotFirst != expectFirst || gotSecond != expectSecond) {
      Fault(faults, "WindowState " + std::to_string(NumberOf(state)) + " but open are first " +
                        Title(openFirst) + " and second " + Title(openSecond));
    }
    if (main == nullptr || !main->isVisible()) Fault(faults, "the main window is not shown");
  }

  static void CheckMainMenu(std::vector<std::string>& faults) {
    const AnalysisWindow* main = AnalysisWindow::Main();
    if (main == nullptr) return;
    const bool screenOpen = Shared().WindowState != Screen::Main;
    for (const QAction* item : main->MenuActions()) {
      if (item->isEnabled() == screenOpen) {
        Fault(faults, "main menu item " + std::to_string(item->data().toInt()) +
                          (screenOpen ? " is enabled while a screen is open"
                                      : " is grayed while no screen is open"));
      }
    }
  }

  static void CheckChanceItem(std::vector<std::string>& faults) {
    const bool shown = Shared().showWhatChanceExpects;
    for (const AnalysisWindow* window :
         {AnalysisWindow::FirstLevel(), AnalysisWindow::SecondLevel()}) {
      if (window == nullptr) continue;
      for (const QAction* item : window->MenuActions()) {
        if (item->data().toInt() == IdOf(Command::ShowWhatChanceExpects) &&
            item->isChecked() != shown) {
          Fault(faults, "\"Show What Chance Expects\" is " +
                            std::string(item->isChecked() ? "checked" : "unchecked") + " on " +
                            window->windowTitle().toStdString() + " while the setting is " +
                            (shown ? "on" : "off"));
        }
      }
    }
  }

  static void CheckTables(std::vector<std::string>& faults) {
    const DrawHistory& history = History();
    const Archive& archive = history.DrawArchive;
    for (std::size_t k = 0; k < archive.size(); ++k) {
      if (!IsValidDrawRecord(archive[k])) {
        Fault(faults, "draw " + std::to_string(k) + " is no valid record");
        return;
      }
    }
    if (archive.size() < kRingSize || archive.size() > kMaxTotalDraws) {
      Fault(faults, "the archive holds " + std::to_string(archive.size()) + " draws");
      return;
    }
    DrawHistory rebuilt;
    LoadHistory(rebuilt, archive);
    if (history.TotalDraws != rebuilt.TotalDraws ||
        static_cast<std::size_t>(history.TotalDraws) != archive.size()) {
      Fault(faults, "TotalDraws " + std::to_string(history.TotalDraws) + " for " +
                        std::to_string(archive.size()) + " draws");
    }
    if (history.DrawRing != rebuilt.DrawRing) Fault(faults, "DrawRing disagrees with DrawArchive");
    if (!std::equal(history.WorkTable.begin() + 1, history.WorkTable.end(),
                    rebuilt.WorkTable.begin() + 1)) {
      Fault(faults, "WorkTable disagrees with DrawArchive");
    }
  }

  // A save replaces one of the newest 208 draws or appends one draw.
  static bool OneDrawStored(const Archive& before, const Archive& after) {
    if (after.size() == before.size() + 1) {
      return std::equal(before.begin(), before.end(), after.begin());
    }
    if (after.size() != before.size()) return false;
    std::size_t changed = 0;
    for (std::size_t k = 0; k < after.size(); ++k) {
      if (after[k] == before[k]) continue;
      if (k + kRingSize < after.size()) return false;  // older than the newest 208
      ++changed;
    }
    return changed <= 1;
  }

  // The note of the last line of changes.csv.
  static std::string LastChangeNote() {
    QFile file(ChangeLogPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll().trimmed();
    const QByteArray last = text.mid(text.lastIndexOf('\n') + 1);
    return last.mid(last.lastIndexOf(',') + 1).toStdString();
  }

  static std::optional<std::string> ReadSavedFile() {
    QFile file(UserDrawsPath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
  }

  // The saved file as it loads, or a fault.
  static std::optional<Archive> LoadSaved(const std::string& text,
                                          std::vector<std::string>& faults) {
    auto parsed = ParseSavedDrawsCsv(text);
    if (const CsvError* error = std::get_if<CsvError>(&parsed)) {
      Fault(faults, "the saved draws.csv does not load: line " + std::to_string(error->line) +
                        ": " + error->message);
      return std::nullopt;
    }
    return std::get<Archive>(std::move(parsed));
  }

  void CheckHistory(std::vector<std::string>& faults) {
    const Archive& now = History().DrawArchive;
    std::optional<std::string> file = ReadSavedFile();
    if (!history_) {
      // A saved file that does not load is not used: the program starts on the built-in
      // history then, as without a file.
      const bool loads = file && std::holds_alternative<Archive>(ParseSavedDrawsCsv(*file));
      if (loads) {
        const std::optional<Archive> saved = LoadSaved(*file, faults);
        if (saved && *saved != now) Fault(faults, "the history at start is not the saved one");
      } else if (now != BuiltinArchive()) {
        Fault(faults, "nothing usable is saved, but the history at start is not the built-in one");
      }
    } else if (file != savedFile_) {
      if (!file) {
        Fault(faults, "the saved draws.csv has gone");
      } else if (const std::optional<Archive> saved = LoadSaved(*file, faults)) {
        if (*saved != now) Fault(faults, "the saved draws.csv differs from the history");
      }
      // A restore, or a file changed behind the program's back and taken in, makes the
      // whole file the history; a save stores one draw.
      const std::string note = LastChangeNote();
      const bool wholeHistory = note.rfind("restored ", 0) == 0 || note.rfind("taken in", 0) == 0;
      if (!wholeHistory && !OneDrawStored(*history_, now)) {
        Fault(faults, "a save changed more than one draw, or an old one");
      }
    } else if (now != *history_) {
      Fault(faults, "the history changed without a save");
    }
    history_ = now;
    savedFile_ = std::move(file);
  }

  std::vector<NumberMask> checkedLines_;  // the wheel checked anew last
  Guarantee checkedGuarantee_{};
  std::optional<Archive> history_;        // the history at the last check
  std::optional<std::string> savedFile_;  // the saved file's content at the last check
};

}  // namespace corvania::script
