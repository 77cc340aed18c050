// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/cli/picture_export.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <variant>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "screens/tickets/number_pick.h"
#include "shell/app/application.h"
#include "shell/app/picture_name.h"
#include "shell/core/data_folder.h"
#include "shell/core/settings.h"
#include "shell/platform/platform.h"
#include "shell/platform/png_writer.h"
#include "shell/platform/resources.h"

namespace corvania {
namespace {

// Runs what the handlers posted: paint cycles, Qt's own updates, deferred deletes.
void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the items of a screen's menu let the export choose: the time periods (of a screen
// whose picture shows its period), the sums, odd numbers, runs and tickets.
void CollectMenuChoices(const std::vector<MenuNode>& nodes, bool periods,
                        ExportSettings& settings) {
  using C = Command;
  for (const MenuNode& node : nodes) {
    const auto command = static_cast<Command>(node.command);
    if (node.kind == MenuNode::Kind::Popup) {
      CollectMenuChoices(node.children, periods, settings);
    } else if (InRange(command, C::PastTwoYears, C::SinceFirstDraw)) {
      if (periods) settings.periods.push_back(TimePeriodOf(command));
    } else if (InRange(command, LowestSumCommand(kSmallestTicketSum),
                       LowestSumCommand(kLargestTicketSum))) {
      settings.lowestSums.push_back(IdOf(command) - IdOf(C::LowestSumBase));
    } else if (InRange(command, HighestSumCommand(kSmallestTicketSum),
                       HighestSumCommand(kLargestTicketSum))) {
      settings.highestSums.push_back(IdOf(command) - IdOf(C::HighestSumBase));
    } else if (InRange(command, C::OddCount0, C::OddCount6)) {
      settings.oddCount = true;
    } else if (InRange(command, C::MaxRun1, C::MaxRun5)) {
      settings.maxRun = true;
    } else if (InRange(command, C::TicketCount1, C::TicketCount10)) {
      settings.tickets = true;
    } else if (InRange(command, C::FirstGuarantee, C::LastGuarantee)) {
      settings.guarantee = true;
    }
  }
}

QString Listed(const std::vector<int>& values) {
  QStringList texts;
  for (const int value : values) texts << QString::number(value);
  return texts.join(QStringLiteral(", "));
}

// Why the Sum menu of a screen that `takes` --sum cannot choose `sum`; empty when it can.
QString SumNotOffered(const ExportSettings& takes, const std::pair<int, int>& sum) {
  if (std::ranges::find(takes.lowestSums, sum.first) != takes.lowestSums.end() &&
      std::ranges::find(takes.highestSums, sum.second) != takes.highestSums.end()) {
    return {};
  }
  return QStringLiteral("its Sum menu offers the lowest sums %1 and the highest sums %2")
      .arg(Listed(takes.lowestSums), Listed(takes.highestSums));
}

QString SumText(const std::pair<int, int>& sum) {
  return QStringLiteral("%1-%2").arg(sum.first).arg(sum.second);
}

QString IsoDay(int draw) { return QString::fromStdString(IsoDateText(DateOfDraw(draw))); }

auto DayKey(const DrawDate& date) { return std::tuple(date.year, date.month, date.day); }
auto DayKey(const QDate& date) { return std::tuple(date.year(), date.month(), date.day()); }

// The highest draw DateOfDraw knows.
constexpr int kLastCountedDraw = 32767;

// "1-5", or "6" for a single period.
QString PeriodRange(const std::vector<int>& periods) {
  const auto [low, high] = std::ranges::minmax(periods);
  return low == high ? QString::number(low) : QStringLiteral("%1-%2").arg(low).arg(high);
}

bool HasMenuItem(const AnalysisWindow& window, Command command) {
  const QList<QAction*> actions = window.MenuActions();
  return std::ranges::any_of(
      actions, [command](QAction* action) { return action->data().toInt() == IdOf(command); });
}

// Moves the calendar of the select-date screen `window` to `draw` as a user does, with
// its step buttons and its "Go Back" and "Go Forward" items, the longest steps first.
// True when the calendar got there; otherwise it stays at the nearest draw it reaches.
bool MoveCalendarTo(AnalysisWindow& window, int draw) {
  struct Step {
    int draws;
    std::variant<ButtonId, Command> back, ahead;
  };
  static const Step kSteps[] = {
      {1000, Command::GoBack1000, Command::GoForward1000},
      {500, Command::GoBack500, Command::GoForward500},
      {200, Command::GoBack200, Command::GoForward200},
      {100, Command::GoBack100, Command::GoForward100},
      {8, ButtonId::EightDrawsBack, ButtonId::EightDrawsAhead},
      {1, ButtonId::OneDrawBack, ButtonId::OneDrawAhead},
  };
  for (const Step& step : kSteps) {
    for (;;) {
      const int from = Calendar().DrawCursor;
      const int distance = draw - from;
      if (std::abs(distance) < step.draws) break;
      const std::variant<ButtonId, Command>& control = distance < 0 ? step.back : step.ahead;
      if (const ButtonId* button = std::get_if<ButtonId>(&control)) {
        if (window.Button(*button) == nullptr) break;
        window.HandleButton(*button);
      } else {
        const Command command = std::get<Command>(control);
        if (!HasMenuItem(window, command) || !window.IsMenuItemEnabled(command)) break;
        window.HandleCommand(command);
      }
      if (Calendar().DrawCursor == from) break;  // the calendar's end, or no such step
    }
  }
  return Calendar().DrawCursor == draw;
}

// Picks and marks the request's numbers on the grid of Check My Numbers or the Ticket
// Maker, with the clicks of a user, and chooses from the Ticket Maker's menus; the grid is
// cleared first, the tickets are made last.
void ChooseOnScreen(AnalysisWindow& window, const ExportSettings& takes,
                    const ExportRequest& request) {
  const auto click = [&window](int number, bool right) {
    const int x = PickGridX(number) + kPickGridPitch / 2;
    const int y = PickGridY(number) + kPickGridPitch / 2;
    if (right) {
      window.OnRightButtonDown(x, y);
    } else {
      window.OnLeftButtonDown(x, y);
    }
  };
  const auto choose = [&window](Command command) {
    if (HasMenuItem(window, command) && window.IsMenuItemEnabled(command)) {
      window.HandleCommand(command);
    }
  };
  if (takes.numbers && !request.numbers.empty()) {
    window.HandleButton(ButtonId::ClearNumbers);
    for (const int number : request.numbers) click(number, false);
  }
  if (takes.marks && (!request.leaveOut.empty() || !request.mustIn.empty())) {
    window.HandleButton(ButtonId::ClearNumbers);
    for (const int number : request.leaveOut) click(number, false);
    for (const int number : request.mustIn) click(number, true);
  }
  if (request.sum && !takes.lowestSums.empty() && SumNotOffered(takes, *request.sum).isEmpty()) {
    // The lowest first: a range is never turned round on the way.
    choose(LowestSumCommand(request.sum->first));
    choose(HighestSumCommand(request.sum->second));
  }
  if (request.oddCount && takes.oddCount) {
    choose(static_cast<Command>(IdOf(Command::OddCount0) + *request.oddCount));
  }
  if (request.maxRun && takes.maxRun) {
    choose(static_cast<Command>(IdOf(Command::MaxRun1) + *request.maxRun - 1));
  }
  if (request.tickets && takes.tickets) {
    choose(static_cast<Command>(IdOf(Command::TicketCount1) + *request.tickets - 1));
    window.HandleButton(ButtonId::MakeTickets);
  }
  if (request.guarantee && takes.guarantee) {
    choose(GuaranteeCommand(request.guarantee->t, request.guarantee->m));
  }
  if (request.pool != 0 && takes.pool) {
    window.HandleButton(ButtonId::ClearNumbers);
    for (const int number : NumbersOf(request.pool)) click(number, false);
    // "Make Wheel", and the wheel made on its worker thread.
    window.HandleButton(ButtonId::MakeWheel);
    while (window.IsWorking()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// One screen, opened and shown with the request's settings.
struct Shown {
  QImage picture;
  QString name;  // as Ctrl+S offers it
  QString data;
  QString notShown;      // a setting the screen takes but could not show, in words
  QString shownInstead;  // what the picture shows in its place, in words
};

class Exporter {
 public:
  explicit Exporter(std::span<const ScreenRow> screens)
      : screens_(screens), main_(CreateMainWindow(screens)) {
    Settle();
  }
  ~Exporter() {
    if (main_) main_->close();
    Settle();
  }
  Exporter(const Exporter&) = delete;
  Exporter& operator=(const Exporter&) = delete;

  Shown Show(const ScreenRow& row, const ExportRequest& request) {
    const ExportSettings takes = SettingsOf(row);
    Shown shown;
    Shared().TestedNumber =
        static_cast<std::int16_t>(takes.number ? request.number.value_or(1) : 1);
    Shared().BonusMode = static_cast<std::int16_t>(takes.bonus ? request.bonusMode.value_or(7) : 7);

    AnalysisWindow* window = main_;
    AnalysisWindow* firstLevel = nullptr;
    AnalysisWindow* secondLevel = nullptr;
    if (row.state != Screen::Main) {
      const ScreenRow& first = IsSecondLevel(row) ? *FindScreen(screens_, row.parent) : row;
      if (first.openedBy.button != ButtonId::None) {
        main_->HandleButton(first.openedBy.button);
      } else {
        main_->HandleCommand(first.openedBy.command);
      }
      window = firstLevel = AnalysisWindow::FirstLevel();
      if (window == nullptr) return shown;
      // Shown as the user sees it before going on: the calendar's paint sets the selected
      // date's text, which the second-level screen shows.
      window->UpdateWindow();
      if (request.date && takes.date) {
        const int draw = *FindDrawOnDay(*request.date).draw;
        if (!MoveCalendarTo(*window, draw)) {
          shown.notShown = QStringLiteral("the calendar of %1 reaches %2 only to %3")
                               .arg(ScreenName(row),
                                    Calendar().DrawCursor < draw ? QStringLiteral("forward")
                                                                 : QStringLiteral("back"),
                                    IsoDay(Calendar().DrawCursor));
          shown.shownInstead = QStringLiteral("for that draw");
        }
      }
      if (IsSecondLevel(row)) {
        window->HandleButton(row.openedBy.button);
        window = secondLevel = AnalysisWindow::SecondLevel();
        if (window == nullptr) return shown;
      }
      ChooseOnScreen(*window, takes, request);
      if (request.sum && !takes.lowestSums.empty()) {
        if (const QString why = SumNotOffered(takes, *request.sum); !why.isEmpty()) {
          shown.notShown = QStringLiteral("%1 offers no --sum %2: %3")
                               .arg(ScreenName(row), SumText(*request.sum), why);
          shown.shownInstead = QStringLiteral("as it opens");
        }
      }
      if (request.period && !takes.periods.empty()) {
        if (std::ranges::find(takes.periods, *request.period) != takes.periods.end()) {
          Shared().TimePeriod = static_cast<std::int16_t>(*request.period);
        } else {
          shown.notShown = QStringLiteral("%1 offers no --period %2, only %3")
                               .arg(ScreenName(row))
                               .arg(*request.period)
                               .arg(PeriodRange(takes.periods));
          shown.shownInstead = QStringLiteral("as it opens");
        }
      }
    }
    window->InvalidateAll();
    window->UpdateWindow();
    Settle();
    shown.picture = window->SnapshotOfUnshown();
    shown.name = window->SuggestedPictureName();
    shown.data = QString::fromStdString(window->DataText());

    if (secondLevel != nullptr) secondLevel->HandleButton(ButtonId::ExitSecondLevel);
    if (firstLevel != nullptr) firstLevel->HandleButton(ButtonId::ExitToMain);
    Settle();
    return shown;
  }

 private:
  std::span<const ScreenRow> screens_;
  QPointer<AnalysisWindow> main_;
};

// The setting of `request` that `row` does not take, in words; empty when it takes all.
QString SettingNotTaken(const ScreenRow& row, const ExportRequest& request) {
  const ExportSettings takes = SettingsOf(row);
  const QString name = ScreenName(row);
  const QString offered = SettingsText(takes);
  const QString which =
      offered.isEmpty() ? QStringLiteral("takes no setting") : "takes only " + offered;
  const auto notTaken = [&](const char* option) {
    return QStringLiteral("%1 does not use %2: it %3.").arg(name, option, which);
  };
  if (request.period && takes.periods.empty()) return notTaken("--period");
  if (request.period && std::ranges::find(takes.periods, *request.period) == takes.periods.end()) {
    return QStringLiteral("%1 offers no --period %2: it %3.")
        .arg(name)
        .arg(*request.period)
        .arg(which);
  }
  if (request.bonusMode && !takes.bonus) return notTaken("--bonus");
  if (request.number && !takes.number) return notTaken("--number");
  if (request.date && !takes.date) return notTaken("--date");
  if (!request.numbers.empty() && !takes.numbers) return notTaken("--numbers");
  if (!request.leaveOut.empty() && !takes.marks) return notTaken("--leave-out");
  if (!request.mustIn.empty() && !takes.marks) return notTaken("--must");
  if (request.sum && takes.lowestSums.empty()) return notTaken("--sum");
  if (request.sum) {
    if (const QString why = SumNotOffered(takes, *request.sum); !why.isEmpty()) {
      return QStringLiteral("%1 offers no --sum %2: %3.").arg(name, SumText(*request.sum), why);
    }
  }
  if (request.oddCount && !takes.oddCount) return notTaken("--odd");
  if (request.maxRun && !takes.maxRun) return notTaken("--runs");
  if (request.tickets && !takes.tickets) return notTaken("--tickets");
  if (request.pool != 0 && !takes.pool) return notTaken("--pool");
  if (request.guarantee && !takes.guarantee) return notTaken("--guarantee");
  return {};
}

// The paths are bytes, as the system takes them: a name that is no UTF-8 stays its name.
QByteArray TextPathBeside(const QByteArray& picturePath) {
  QByteArray path = picturePath;
  if (path.toLower().endsWith(".png")) path.chop(4);
  return path + ".txt";
}

int CannotWrite(const QByteArray& path, const QString& reason, std::FILE* err) {
  std::fprintf(err, "corvania: %s could not be written: %s.\n", path.constData(),
               qPrintable(reason));
  return 1;
}

// An export never goes onto or beside the program's own files (its saved draws and tickets, the
// record of its saves, its backups), whatever path or link names them: why not, or nothing.
QString BesideTheUsersDraws(const ExportRequest& request) {
  const auto refusal = [](const char* option, const QString& path, const std::string& folder) {
    return QStringLiteral(
               "%1 %2: it would be written beside your saved draws and tickets, in %3. Write "
               "the export elsewhere.")
        .arg(QLatin1String(option), path, QFile::decodeName(QByteArray::fromStdString(folder)));
  };
  if (!request.folder.isEmpty()) {
    const std::string folder = DataFolderItself(NativeBytes(request.folder).toStdString());
    if (!folder.empty()) return refusal("--all", request.folder, folder);
  }
  if (!request.output.isEmpty()) {
    const std::string folder = DataFolderBeside(NativeBytes(request.output).toStdString());
    if (!folder.empty()) return refusal("-o", request.output, folder);
  }
  return {};
}

}  // namespace

ExportSettings SettingsOf(const ScreenRow& row) {
  ExportSettings settings;
  settings.date = row.picture.date;
  settings.number = row.picture.number;
  settings.bonus = row.picture.bonus;
  settings.numbers = row.state == Screen::CheckMyNumbers;
  settings.marks = row.state == Screen::TicketMaker;
  settings.pool = row.state == Screen::Wheels;
  if (const MenuResource* menu = FindMenu(QString::fromUtf8(row.menu))) {
    CollectMenuChoices(menu->popups, row.picture.period, settings);
  }
  return settings;
}

QString SettingsText(const ExportSettings& settings) {
  QStringList options;
  if (!settings.periods.empty()) {
    options << QStringLiteral("--period ") + PeriodRange(settings.periods);
  }
  if (settings.bonus) options << QStringLiteral("--bonus");
  if (settings.number) options << QStringLiteral("--number");
  if (settings.date) options << QStringLiteral("--date");
  if (settings.numbers) options << QStringLiteral("--numbers");
  if (settings.marks) options << QStringLiteral("--leave-out --must");
  if (!settings.lowestSums.empty()) options << QStringLiteral("--sum");
  if (settings.oddCount) options << QStringLiteral("--odd");
  if (settings.maxRun) options << QStringLiteral("--runs");
  if (settings.tickets) options << QStringLiteral("--tickets");
  if (settings.pool) options << QStringLiteral("--pool");
  if (settings.guarantee) options << QStringLiteral("--guarantee");
  return options.join(' ');
}

const ScreenRow* FindScreenNamed(std::span<const ScreenRow> screens, const QString& name) {
  const auto found =
      std::ranges::find_if(screens, [&](const ScreenRow& row) { return ScreenName(row) == name; });
  return found == screens.end() ? nullptr : &*found;
}

DrawOnDay FindDrawOnDay(const QDate& day) {
  const QString written = day.toString(Qt::ISODate);
  if (DayKey(day) < DayKey(DateOfDraw(0))) {
    return {std::nullopt,
            QStringLiteral("--date %1: the first draw was on %2.").arg(written, IsoDay(0))};
  }
  if (DayKey(day) > DayKey(DateOfDraw(kLastCountedDraw))) {
    return {std::nullopt, QStringLiteral("--date %1: the calendar ends on %2.")
                              .arg(written, IsoDay(kLastCountedDraw))};
  }
  // The draws' days only go forward: the first draw on or after `day`.
  int low = 0;
  int high = kLastCountedDraw;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (DayKey(DateOfDraw(middle)) < DayKey(day)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (DayKey(DateOfDraw(low)) == DayKey(day)) return {low, {}};
  return {std::nullopt,
          QStringLiteral("--date %1: there was no draw on %2; the nearest were on %3 and %4.")
              .arg(written, QLocale::c().toString(day, QStringLiteral("dddd MMMM d, yyyy")),
                   IsoDay(low - 1), IsoDay(low))};
}

int ExportPictures(const ExportRequest& request, std::span<const ScreenRow> screens, std::FILE* out,
                   std::FILE* err) {
  std::vector<const ScreenRow*> targets;
  if (request.screen.isEmpty()) {
    for (const ScreenRow& row : screens) targets.push_back(&row);
  } else {
    const ScreenRow* row = FindScreenNamed(screens, request.screen);
    if (row == nullptr) {
      return ReportMistake(
          QStringLiteral("There is no screen '%1'; --help lists the screens.").arg(request.screen),
          err);
    }
    if (const QString mistake = SettingNotTaken(*row, request); !mistake.isEmpty()) {
      return ReportMistake(mistake, err);
    }
    targets.push_back(row);
  }
  if (request.date) {
    if (const DrawOnDay found = FindDrawOnDay(*request.date); !found.draw) {
      return ReportMistake(found.whyNone, err);
    }
  }
  if (const QString why = BesideTheUsersDraws(request); !why.isEmpty()) {
    return ReportMistake(why, err);
  }
  const QByteArray folder = NativeBytes(request.folder);
  if (std::string fault;
      !request.folder.isEmpty() && !OpenFolder(folder.toStdString(), true, fault, 0777).IsOpen()) {
    return CannotWrite(
        folder, QStringLiteral("the folder cannot be made: ") + QString::fromStdString(fault), err);
  }

  Exporter exporter(screens);
  for (const ScreenRow* row : targets) {
    const Shown shown = exporter.Show(*row, request);
    if (shown.picture.isNull()) {
      std::fprintf(err, "corvania: %s could not be opened.\n", qPrintable(ScreenName(*row)));
      return 1;
    }
    if (!shown.notShown.isEmpty()) {
      if (!request.screen.isEmpty()) return ReportMistake(shown.notShown + '.', err);
      std::fprintf(err, "corvania: %s; it is written %s.\n", qPrintable(shown.notShown),
                   qPrintable(shown.shownInstead));
    }
    const bool writesData = request.data && !shown.data.isEmpty();
    if (request.data && shown.data.isEmpty()) {
      const QString none = QStringLiteral("%1 has no numbers behind its picture to write as text")
                               .arg(ScreenName(*row));
      if (!request.screen.isEmpty()) return ReportMistake(none + '.', err);
      std::fprintf(err, "corvania: %s; its picture alone is written.\n", qPrintable(none));
    }
    const QByteArray picturePath =
        request.screen.isEmpty() ? folder + "/" + shown.name.toUtf8() : NativeBytes(request.output);
    if (!picturePath.isEmpty()) {
      if (const QString failure = SavePngQuickly(shown.picture, picturePath); !failure.isEmpty()) {
        return CannotWrite(picturePath, failure, err);
      }
    }
    if (writesData) {
      if (picturePath.isEmpty()) {
        WriteOutput(out, shown.data.toUtf8());
      } else if (const QString failure =
                     WriteFileWhole(shown.data.toUtf8(), TextPathBeside(picturePath));
                 !failure.isEmpty()) {
        return CannotWrite(TextPathBeside(picturePath), failure, err);
      }
    }
  }
  return FinishStandardOutput(out, err);
}

}  // namespace corvania
