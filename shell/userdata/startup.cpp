// SPDX-License-Identifier: GPL-3.0-or-later
// The start: the history of draws.csv, or the built-in history and a report of why, and
// the clean-up after a save that a crash stopped.
#include <sys/stat.h>
#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <variant>

#include "history/draw_edit.h"
#include "shell/userdata/backups.h"
#include "shell/userdata/change_log.h"
#include "shell/userdata/crash_recovery.h"
#include "shell/userdata/draws_file.h"
#include "shell/userdata/user_data.h"

namespace corvania {
namespace {

using namespace userdata;

// Decides which history the program starts on and gathers what the user should be told about it.
// LoadStartupHistory loads the built-in history first and replaces it only when draws.csv reads as
// good, so each early return leaves a usable history behind. What it finds in draws.csv is
// remembered as the known version against which later saves and checks compare. A reader with
// read-only access leaves before the steps that look at the record of saves and tidy up the
// folder. Problems go both into the report, worded for the user, and to stderr as one line.
void ReportProblem(StartupReport& report, const QString& text, const std::string& line) {
  report.problems << text;
  std::fprintf(stderr, "corvania: %s\n", line.c_str());
}

QString BuiltinNote() {
  // Has no full stop, because callers either end the sentence or go on with ", and leaves ...".
  return QStringLiteral("The program uses its built-in history (%1 draws)")
      .arg(BuiltinArchive().size());
}

// A kill between a save and the removal of its oldest backup leaves more than
// kBackupsKept of them: they go now.
void PruneAtStart(const Folder& folder, StartupReport& report) {
  std::string fault;
  // Pruning deletes files, so it needs leave to write; without a backups folder there is nothing
  // to do, and that is no problem to report.
  if (!EntryExists(folder, kBackupsFolder) || !MayWrite(fault)) return;
  const Folder backups = OpenSubfolder(folder, kBackupsFolder, fault, false);
  if (!backups.IsOpen()) return;
  // An empty note means there is nothing to tell, and the report stays as it is.
  if (const QString note = PrunedNote(PruneBackups(backups)); !note.isEmpty()) {
    ReportProblem(report, note, note.toStdString());
  }
}

}  // namespace

StartupReport LoadStartupHistory(DrawHistory& history, StartupAccess access) {
  StartupReport report;
  // Cleared first because the return for a folder that does not open never reaches Remember. A
  // version known from an earlier load would otherwise still count.
  Known(kDrawsKind) = KnownFile{};
  LoadHistory(history, BuiltinArchive());
  const std::string path = DataFolderPath();
  std::string fault;
  const Folder folder = OpenFolder(path, false, fault);
  if (!folder.IsOpen()) {
    struct stat st {};
    // errno is read only when stat has failed, and straight after it. A folder that is simply not
    // there, as before the first save, is passed over in silence; one that exists but does not
    // open, or that stat cannot reach, is reported.
    if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) {
      ReportProblem(report,
                    QStringLiteral("The folder %1 cannot be read: %2.\n\n%3. Saving a draw will "
                                   "fail until the folder can be read and written.")
                        .arg(Shown(path), Plain(fault), BuiltinNote()),
                    Shown(path).toStdString() + ": cannot be read (" + fault +
                        "); the program starts on its built-in history");
    }
    return report;
  }
  const QString drawsPath = ShownFile(kDrawsFile);
  FileLocation draws = LocateKept(folder, kDrawsKind);
  // Done before the file is read, so that a version put back is the one loaded. The place found
  // above may then be out of date and is looked up again. A read-only reader skips this, as it
  // changes the folder.
  if (access == StartupAccess::Program && PutBackMovedOut(kDrawsKind, draws, report.problems)) {
    draws = LocateKept(folder, kDrawsKind);
  }
  const DiskFile disk = LookAt(kDrawsKind, draws);
  // Remembered in whatever state it is. With any state but Good, the next save takes its backup
  // from what the program holds and not from these bytes.
  Remember(kDrawsKind, disk);
  switch (disk.state) {
    case DiskFile::State::Missing:
      // Only a dangling link is reported. With no file at all, the built-in history is simply what
      // the program uses.
      if (!disk.dangling.empty()) {
        ReportProblem(report,
                      QStringLiteral("%1 is a link to %2, which is not there (is the drive or the "
                                     "synced folder it is on there?).\n\n%3, and leaves the link "
                                     "as it is: no save writes through it until it leads to a "
                                     "file, or is removed.")
                          .arg(drawsPath, Shown(disk.dangling), BuiltinNote()),
                      drawsPath.toStdString() + ": a link to " + disk.dangling +
                          ", which is not there; the program starts on its built-in history");
      }
      break;
    case DiskFile::State::Good: LoadHistory(history, ArchiveOf(disk)); break;
    case DiskFile::State::Damaged: {
      const std::string where =
          disk.damage.line > 0 ? ", line " + std::to_string(disk.damage.line) : "";
      ReportProblem(
          report,
          QStringLiteral("The saved draws in %1 cannot be used: %2.\n\n%3, and leaves the file as "
                         "it is. To use it, correct the file and start the program again. "
                         "Otherwise the next save moves it aside as %4, so nothing of it is lost, "
                         "and writes the history anew as draws.csv.")
              .arg(drawsPath, Plain(FaultText(disk.damage)), BuiltinNote(),
                   AsideNamePattern("draws", "damaged")),
          drawsPath.toStdString() + where + ": " + disk.damage.message +
              "; the file is not used and is left as it is, the program starts on its built-in "
              "history");
      break;
    }
    case DiskFile::State::Unusable:
      ReportProblem(
          report,
          QStringLiteral("%1 %2.\n\n%3, and leaves it as it is. The next save moves it aside as "
                         "%4 and writes the history anew as draws.csv.")
              .arg(drawsPath, Plain(disk.unusable), BuiltinNote(),
                   AsideNamePattern("draws", disk.kind)),
          drawsPath.toStdString() + ": " + disk.unusable +
              "; it is not used, the program starts on its built-in history");
      break;
  }
  // A reader that does not hold the folder (the export) reads draws.csv alone.
  if (access == StartupAccess::ReadOnly) return report;
  const ReadFile changes = ReadFolderFilePart(folder, kChangesFile, false, 0);
  // Here every unusable kind is reported, with its own reason. The form is looked at only when the
  // file can be used, so one record never gives two problems.
  if (changes.status == ReadFile::Status::Unusable) {
    ReportProblem(report,
                  QStringLiteral("%1, the record of your saves, %2.\n\nThe next save moves it "
                                 "aside as %3 and starts a new changes.csv.")
                      .arg(ShownFile(kChangesFile), Plain(changes.fault),
                           AsideNamePattern("changes", changes.kind)),
                  ShownFile(kChangesFile).toStdString() + ": " + changes.fault);
  } else if (LookAtChangeLog(folder, fault) == ChangeLogForm::Foreign) {
    ReportProblem(report,
                  QStringLiteral("%1, the record of your saves, does not begin with the line that "
                                 "names its columns (%2): it is not a record the program wrote."
                                 "\n\nThe program leaves it as it is; the next save moves it "
                                 "aside as %3 and starts a new changes.csv.")
                      .arg(ShownFile(kChangesFile),
                           Plain(std::string(kFirstChangeLogHeader) + std::string(kNoteColumn)),
                           AsideNamePattern("changes", "damaged")),
                  ShownFile(kChangesFile).toStdString() +
                      ": not a record the program wrote (its first line is not its header)");
  }
  // Changes the folder, so it stands after the return for read-only access.
  RemoveUnfinishedReplaces(folder);
  // With a damaged or unusable draws.csv, neither the sorting out nor the pruning runs, so the
  // backups are left as they are while the user may still need them.
  if (disk.state == DiskFile::State::Good || disk.state == DiskFile::State::Missing) {
    SortOutAfterCrash(
        kDrawsKind, folder, draws,
        disk.state == DiskFile::State::Good ? disk.own : FormatDrawsCsv(BuiltinArchive()),
        report.problems);
    PruneAtStart(folder, report);
  }
  return report;
}

}  // namespace corvania
