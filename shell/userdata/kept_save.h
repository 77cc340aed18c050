// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save of a file the user keeps (draws.csv, tickets.csv, prizes.csv), and the look at
// it for a change made behind the program's back: what shell/core/save_plan.h decides,
// carried out on the data folder, and its outcome in words. A save never replaces a file
// that is not the version the program last read or wrote: a valid one changed behind its
// back is taken in instead, a damaged or unusable one is moved aside under a name that says
// why. It keeps the version it replaces as a backup and writes its lines in changes.csv
// before the new file takes the old one's place, and what came out of that place is looked
// at: another program's version written meanwhile is put back, or kept whole beside.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/userdata/change_log.h"
#include "shell/userdata/draws_file.h"
#include "shell/userdata/user_data.h"

namespace corvania::userdata {

struct KeptSaveResult {
  SaveResult result;
  // TookInChange: the valid version found in the file's place, now the one the program
  // knows, for the caller to hold instead of what it saved.
  std::optional<DiskFile> takenIn;
};

// Saves `bytes` (the program's own form) as the new version of `kind`'s file, recorded by
// `lines`. `held` gives what the program holds of it now, in the same form: the backup when
// there is no file to keep.
KeptSaveResult SaveKept(const KeptKind& kind, const std::string& bytes,
                        const std::function<std::string()>& held,
                        const std::vector<ChangeLine>& lines);

struct KeptCheck {
  OutsideChange change;
  std::optional<DiskFile> takenIn;  // TakenIn: the version to hold now
};
// Looks at `kind`'s file for a change made behind the program's back. `keeps` says what the
// program keeps using meanwhile ("the history it has (823 draws)").
KeptCheck CheckKept(const KeptKind& kind, const QString& keeps);

// Why a damaged or unusable version of a kept file cannot be used, in words: what is wrong
// in it, or "it " and why it is unusable.
std::string FoundFault(const DiskFile& disk);

// The hook of SetBeforeReplaceHook.
bool BeforeReplace();

}  // namespace corvania::userdata
