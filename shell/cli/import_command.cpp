// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/cli/import_command.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "history/draw_import.h"
#include "history/import_report.h"
#include "screens/tickets/ticket_book.h"
#include "shell/app/ticket_watch.h"
#include "shell/core/data_folder.h"
#include "shell/dialogs/import_draws.h"
#include "shell/platform/locale_dates.h"
#include "shell/userdata/ticket_store.h"
#include "shell/userdata/user_data.h"

namespace corvania {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The columns' roles, a run of one role said once with its length: "date, main number (6
// columns), bonus number".
QString ColumnsText(const std::vector<ColumnRole>& columns) {
  QStringList parts;
  for (auto run = columns.begin(); run != columns.end();) {
    const auto end =
        std::find_if(run, columns.end(), [&](ColumnRole role) { return role != *run; });
    QString part = FromUtf8(ColumnRoleName(*run));
    if (end - run > 1) part += QStringLiteral(" (%1 columns)").arg(end - run);
    parts << part;
    run = end;
  }
  return parts.join(QStringLiteral(", "));
}

// How the text was read, as the preview's controls show it.
QString LayoutText(const ImportLayout& layout, const ImportOptions& options) {
  QString text = QStringLiteral("Fields separated by: %1\nColumn names in: %2\nColumns: %3\n")
                     .arg(FromUtf8(SeparatorName(layout.separator)),
                          layout.headerLine > 0 ? QStringLiteral("line %1").arg(layout.headerLine)
                                                : QStringLiteral("none"),
                          ColumnsText(layout.columns));
  if (layout.date) {
    text += QStringLiteral("Dates written as: %1\n")
                .arg(FromUtf8(DateChoiceName(*layout.date, options)));
  }
  return text;
}

// One line of the text and what becomes of it.
struct LineReport {
  int line = 0;
  QString text;
};

QString PlannedText(const PlannedDraw& planned, bool takeCorrections) {
  const QString draw =
      QStringLiteral("%1 (%2)").arg(planned.draw).arg(FromUtf8(ShortDrawDate(planned.draw)));
  const QString after = FromUtf8(ImportedNumbersText(planned.after));
  switch (planned.change) {
    case PlannedChange::Append: return QStringLiteral("New draw %1: %2").arg(draw, after);
    case PlannedChange::Correct:
      return QStringLiteral("Correction of draw %1%2: %3, in the history %4")
          .arg(draw, takeCorrections ? QString() : QStringLiteral(", left out"), after,
               FromUtf8(ImportedNumbersText(planned.before)));
    case PlannedChange::Same: return QStringLiteral("Already so, draw %1: %2").arg(draw, after);
  }
  return {};
}

// The plan line by line, in the order of the text.
QString PlanText(const ImportPlan& plan, bool takeCorrections) {
  std::vector<LineReport> lines;
  for (const PlannedDraw& planned : plan.draws)
    lines.push_back({planned.line, PlannedText(planned, takeCorrections)});
  for (const RejectedLine& rejected : plan.rejected) {
    lines.push_back(
        {rejected.line, QStringLiteral("%1: %2. The line: %3")
                            .arg(FromUtf8(RejectedName(rejected)), FromUtf8(rejected.message),
                                 FromUtf8(rejected.excerpt))});
  }
  std::ranges::stable_sort(lines, {}, &LineReport::line);
  QString text;
  for (const LineReport& line : lines) {
    text += QStringLiteral("line %1: %2\n").arg(line.line).arg(line.text);
  }
  return text;
}

QString Report(const ImportRequest& request, const ImportReading& reading, const ImportPlan& plan,
               const ImportOptions& options) {
  QString text = QStringLiteral(
                     "Draws from %1, matched by their dates with the %2 draws of your "
                     "history.\n")
                     .arg(QDir::toNativeSeparators(request.file))
                     .arg(plan.historyDraws);
  if (reading.problem.empty()) {
    text += LayoutText(reading.layout, options);
  }
  text += PlanText(plan, request.takeCorrections);
  for (const std::string& line : ImportSummary(reading, plan, request.takeCorrections)) {
    text += FromUtf8(line) + '\n';
  }
  return text;
}

// Nothing to import because the history holds every draw that could be read: as it is, or
// with other numbers when corrections are left out.
bool AlreadyThere(const ImportPlan& plan, bool takeCorrections) {
  const int held = plan.same + plan.corrected;
  return plan.refusal.empty() && !plan.conflict && plan.appended == 0 &&
         (takeCorrections ? plan.corrected == 0 && plan.same > 0 : held > 0);
}

int Refused(const QString& text, const QString& details, std::FILE* err) {
  std::fprintf(err, "corvania: %s\n%s\n", qPrintable(text), qPrintable(details));
  return 1;
}

// The data folder's lock, as the program takes it at start; the reason when it cannot.
QString TakeFolder() {
  std::string fault;
  switch (ProgramFolderLock().Take(DataFolderPath(), fault)) {
    case FolderLock::Result::Locked: return {};
    case FolderLock::Result::HeldByAnother:
      return QStringLiteral(
                 "A copy of the program is running on your draws in %1, and only one may write "
                 "to them at a time. Close it and import again, or import the file in its "
                 "window (\"Import Draws\u2026\" in the Data menu).")
          .arg(UserDataFolder());
    case FolderLock::Result::Failed:
    case FolderLock::Result::Unsupported: break;
  }
  return QStringLiteral("The folder %1 cannot be used: %2.")
      .arg(UserDataFolder(), QString::fromStdString(fault));
}

}  // namespace

int ImportFromFile(const ImportRequest& request, std::FILE* out, std::FILE* err) {
  std::string text;
  if (const QString why = ReadImportFile(request.file, text); !why.isEmpty()) {
    std::fprintf(err, "corvania: %s could not be read: %s.\n",
                 qPrintable(QDir::toNativeSeparators(request.file)), qPrintable(why));
    return 1;
  }
  const QString notImported =
      QStringLiteral("The draws were not imported; your history is as it was.");
  if (!request.dryRun) {
    if (const QString why = TakeFolder(); !why.isEmpty()) return Refused(notImported, why, err);
  }
  LoadStartupHistory(History(), request.dryRun ? StartupAccess::ReadOnly : StartupAccess::Program);

  const ImportOptions options = LocaleImportOptions(QLocale::system());
  const ImportReading reading = ReadImport(text, options);
  const ImportPlan plan = PlanImport(History().DrawArchive, reading);
  WriteOutput(out, Report(request, reading, plan, options).toUtf8());
  const bool canImport = plan.CanImport(request.takeCorrections);
  if (!canImport && !AlreadyThere(plan, request.takeCorrections)) {
    FinishStandardOutput(out, err);
    std::fprintf(err, "corvania: nothing of %s can be imported.\n",
                 qPrintable(QDir::toNativeSeparators(request.file)));
    return 1;
  }
  if (request.dryRun || !canImport) return FinishStandardOutput(out, err);

  // The tickets are only read: the draws imported are checked against them.
  LoadTicketBook(Tickets(), StartupAccess::ReadOnly);
  const std::vector<DrawRecord> before = History().DrawArchive;
  const SaveResult result = SaveImport(History(), plan, request.takeCorrections);
  if (result.saved()) {
    TellPrizesOnChangedDraws(before, History().DrawArchive, NoticeWait::ForTheService);
  }
  const ImportOutcome outcome =
      DescribeImport(result, plan, request.takeCorrections, History().TotalDraws);
  if (!outcome.imported) {
    FinishStandardOutput(out, err);
    return Refused(outcome.text, outcome.details, err);
  }
  WriteOutput(out, (outcome.text + u'\n' + outcome.details + u'\n').toUtf8());
  // What the save leaves for after it (the oldest backup removed): there is no event loop.
  SetSaveNotice(
      [err](const QString& note) { std::fprintf(err, "corvania: %s\n", qPrintable(note)); });
  FinishSaves();
  return FinishStandardOutput(out, err);
}

}  // namespace corvania
