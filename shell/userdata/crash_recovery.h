// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a crash during a save of a kept file (draws.csv, tickets.csv, prizes.csv) leaves,
// sorted out at the next start. A save keeps its backup, writes its new file under a
// temporary name beside the kept file, writes its lines in changes.csv, and then puts the
// new file in the kept file's place; a kill can stop it at any byte of any of these writes.
// The start then finds:
//   - the new file of a save that did not complete (it holds the changes of the save's
//     lines and the kept file does not; or, before any line, the kept file is still the
//     version the save's backup kept): each of the save's lines gains one saying it did not
//     complete, and the file is removed;
//   - a last line of changes.csv cut short: it is ended and followed by a line saying so;
//   - the file a save took out of the kept file's place: removed when it is the version a
//     backup keeps (or the kept file's own), else another program's version written at
//     that moment, kept beside as <stem>-changed-<date>-<time>.csv;
//   - the kept file moved out of the way (where names cannot be exchanged) and not yet
//     replaced: put back.
// What to do is decided by PlanCleanUp (shell/core/save_plan.h); each of these is said in a
// window. A save's new file and a file taken out are told apart by the backup: a save keeps
// its backup before it writes its new file.

#include <QStringList>

#include <string>

#include "shell/core/data_folder.h"
#include "shell/userdata/draws_file.h"

namespace corvania::userdata {

// Before the kept file is read: one that a save moved out of the way and did not replace
// is put back. Problems for the window are added to `problems`.
bool PutBackMovedOut(const KeptKind& kind, const FileLocation& at, QStringList& problems);

// Once the kept file is read: the rest of what a crash left. `own` is the version the
// program starts on, in the program's own form.
void SortOutAfterCrash(const KeptKind& kind, const Folder& folder, const FileLocation& at,
                       const std::string& own, QStringList& problems);

// The new files of replaces that a crash stopped before their rename, of the files that are
// not the user's data and are replaced whole without backup: seen.txt, changes.csv when its
// form is brought up to date, and the index of the backups. The file each would have
// replaced is still whole, so they go without a word.
void RemoveUnfinishedReplaces(const Folder& folder);

}  // namespace corvania::userdata
