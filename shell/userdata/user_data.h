// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own copy of the draw history, so that saved draws outlive the run. It lives
// in the program's folder of the user's data directory ($XDG_DATA_HOME/corvania, by
// default ~/.local/share/corvania):
//   draws.csv     the whole history in the format of the built-in one;
//   changes.csv   one line per save (and per restore, per change taken in from outside);
//   backups/      the history before each of the last 20 saves.
// The built-in history stays in the program, unchanged.
//
// What the program promises: no version of the user's draws is lost. A save never
// replaces a draws.csv that is not the one the program last read or wrote: a valid file
// changed behind its back is taken in as the history instead, a damaged or unusable one
// is moved aside under a name that says why. Every save keeps the file it replaces as a
// backup, and writes its line in changes.csv before draws.csv is replaced, so that after
// a crash at any moment every save in draws.csv has its line; a line whose save did not
// complete is followed, at the next start, by a line that says so.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "history/draw_import.h"
#include "history/draw_store.h"

namespace corvania {

// The folder and its files, as paths to show the user.
QString UserDataFolder();
QString UserDrawsPath();
QString ChangeLogPath();

inline constexpr int kBackupsKept = 20;

// Problems found at start, for a window once the main window is up: each in plain words,
// naming the file, the line and the fault, and what the program does about it.
struct StartupReport {
  QStringList problems;
};

// At start: the history of draws.csv when the file is valid, else the built-in history.
// A damaged or unusable file is not used and left as it is; one line on standard error
// names the file, the line and the fault, and the report holds the same for a window.
// A save that the last run did not complete is noted in changes.csv and in the report;
// whole temporary files of saves left by a crash are removed.
// A reader that does not hold the data folder (the export command) only reads: it leaves
// what a crash left, and the record of it, to the program.
enum class StartupAccess { Program, ReadOnly };
StartupReport LoadStartupHistory(DrawHistory& history,
                                 StartupAccess access = StartupAccess::Program);

struct SaveResult {
  enum class Outcome {
    Saved,
    NotSaved,      // why says why; nothing was changed
    TookInChange,  // draws.csv had been changed behind the program's back and is valid:
                   // it is now the history, and the save was not made (why says so)
  };
  Outcome outcome = Outcome::NotSaved;
  QString why;
  // After a save: what else the user must know (a damaged file moved aside, a backup
  // that could not be pruned).
  QStringList notes;

  bool saved() const { return outcome == Outcome::Saved; }
};

// A save that was not made, and why.
inline SaveResult NotSaved(QString why) {
  SaveResult result;
  result.outcome = SaveResult::Outcome::NotSaved;
  result.why = std::move(why);
  return result;
}

// Stores `record` as the draw of WorkTable row `row` (1..208 a correction, 209 the next
// draw). The new history is written to draws.csv, atomically, after the file it replaces
// was kept as a backup and the save's line was written in changes.csv; `history` changes
// only when that worked, or when the file on disk was taken in (TookInChange).
SaveResult SaveDraw(DrawHistory& history, int row, const DrawRecord& record);

// The backups of earlier versions of the kept files (draws.csv, tickets.csv, prizes.csv):
// those the program made, newest first, then other files named like backups. A backup of
// draws.csv is known by its first and last lines only: a fault inside one is found when it
// is restored.
struct BackupInfo {
  QString fileName;  // in the backups folder
  QString file;      // the kept file it is a version of: "draws.csv"
  QDateTime kept;    // when the save that replaced it was made, as the clock said then
  int draws = 0;     // draws.csv: 0 when the backup cannot be used
  QString newestDrawDate;
  QString holds;  // another file: what it holds ("12 ticket lines")
  QString fault;  // why it cannot be used, or empty
  bool madeByProgram = true;
};
// `whyNone`, when given, says why nothing can be listed (backups/ is a file, or cannot be
// read); it stays empty when there is simply no backup yet.
std::vector<BackupInfo> ListBackups(QString* whyNone = nullptr);

// A save removes the oldest backups beyond the last kBackupsKept once it has returned (from
// the event loop); this does it now, if a save left it to do. What the user must know of
// it (more than one removed, one that could not be) goes to the notice set here.
void FinishSaves();
void SetSaveNotice(std::function<void(const QString&)> tell);

// Makes the backup `fileName` the history, as a save: the history it replaces is kept as
// a backup itself, so the restore can be undone.
SaveResult RestoreBackup(DrawHistory& history, const QString& fileName);

// Imports `plan` (made against `history`), with or without its corrections, as one save:
// all of it or nothing. changes.csv gains one line per changed draw, written at once,
// and one backup keeps the history before the import, so that restoring it undoes the
// whole import. Nothing is saved when the plan cannot be imported or `history` is no
// longer the one it was made for.
SaveResult SaveImport(DrawHistory& history, const ImportPlan& plan, bool takeCorrections);

// Checks draws.csv against what the program last read or wrote, for a change made behind
// its back while it runs. A valid new version becomes the history, the one it replaces
// kept as a backup first.
struct OutsideChange {
  enum class Kind {
    None,
    TakenIn,  // a valid new version: it is now the history
    Damaged,  // changed and not usable: the program keeps its history
    Removed,  // the file is gone: the program keeps its history
  };
  Kind kind = Kind::None;
  QString text;  // for a window, in plain words
  // TakenIn: a problem the user must be told of in a window (the history the program had
  // could not be kept as a backup), or empty.
  QString warning;
};
// A damaged or removed file is reported once; the same file found again is Kind::None.
OutsideChange CheckForOutsideChange(DrawHistory& history);

// Runs during a save once the new draws.csv is written and flushed, just before it
// replaces the old file; returning false stops the save at that moment, as a crash there
// would. The program sets none; tests use it to interrupt a save. An empty function
// clears it.
void SetBeforeReplaceHook(std::function<bool()> hook);

}  // namespace corvania
