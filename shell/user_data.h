#pragma once
// The user's own copy of the draw history, so that saved draws outlive the run. It lives
// in the program's folder of the user's data directory ($XDG_DATA_HOME/corvania, by
// default ~/.local/share/corvania): draws.csv holds the whole history in the format of
// the built-in one, and changes.csv gains one line per save. The built-in history stays
// in the program, unchanged.

#include <QString>
#include <functional>

#include "history/draw_store.h"

namespace corvania {

QString UserDataFolder();
QString UserDrawsPath();
QString ChangeLogPath();

// At start: the history of draws.csv when the file is valid, else the built-in history.
// A damaged file is not used and left as it is; one line on standard error names the
// file, the line and the fault.
void LoadStartupHistory(DrawHistory& history);

struct SaveResult {
  bool saved = false;
  // Why the draw was not saved, in plain words; empty when it was saved.
  QString whyNotSaved;
  // When the draw was saved but could not be recorded in changes.csv: why.
  QString changeLogProblem;
};

// Stores `record` as the draw of WorkTable row `row` (1..208 a correction, 209 the next
// draw). The new history is first written to draws.csv, atomically, so that a crash at
// any moment leaves the old or the new file; `history` changes only when that worked.
// A damaged draws.csv is first renamed aside with a timestamp, never overwritten.
SaveResult SaveDraw(DrawHistory& history, int row, const DrawRecord& record);

// Runs once the new draws.csv is written and flushed, just before it replaces the old
// file; returning false stops the save at that moment, as a crash there would. The
// program sets none; tests use it to interrupt a save. An empty function clears it.
void SetBeforeReplaceHook(std::function<bool()> hook);

}  // namespace corvania
