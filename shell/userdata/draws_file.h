// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of the data folder as the save, the start and the watch see them: the files the
// user keeps (draws.csv, tickets.csv, prizes.csv) and what each holds on disk, the version
// of each the program last read or wrote, their paths as the user is shown them, the names
// files are moved aside under, and the lock that lets the program write.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "history/csv_text.h"
#include "history/draw_store.h"
#include "shell/core/data_folder.h"
#include "shell/core/save_plan.h"

namespace corvania::userdata {

constexpr char kDrawsFile[] = "draws.csv";
// The start of the names of versions of draws.csv kept beside it: draws-damaged-....
constexpr char kDrawsStem[] = "draws";
constexpr char kChangesFile[] = "changes.csv";
constexpr char kBackupsFolder[] = "backups";
// The marker of the newest draw My Tickets was looked at: not the user's data.
constexpr char kSeenFile[] = "seen.txt";

// A path of the data folder as the user is shown it.
QString Shown(const std::string& bytes);
// The file `name` of the data folder as the user is shown it.
QString ShownFile(std::string_view name);
QString Plain(const std::string& text);

// A file the user keeps, with every guarantee of the data folder: backups (named
// <stem>-<time>Z.csv), a line in changes.csv for each save, the watch, the clean-up after
// a crash.
struct KeptKind {
  std::string_view file;  // "draws.csv"
  std::string_view stem;  // "draws": draws-damaged-..., backups/draws-...
  // The bytes in the program's own form, or why they are no file of this kind.
  std::variant<std::string, CsvError> (*read)(std::string_view bytes);
  // What a valid version holds, in words: "823 draws", "12 ticket lines".
  std::string (*contents)(std::string_view ownForm);
  const char* holding;   // what the program holds of it: "history", "tickets", "prize table"
  const char* notSaved;  // "the draw was not saved"
};
extern const KeptKind kDrawsKind;
extern const KeptKind kTicketsKind;
extern const KeptKind kPrizesKind;
inline const std::array<const KeptKind*, 3> kKeptKinds{&kDrawsKind, &kTicketsKind, &kPrizesKind};
// The kept file a backup's name or a file's name is of, or none.
const KeptKind* KindOfStem(std::string_view stem);

// A kept file as found on disk at one moment.
struct DiskFile {
  using State = FileState;
  State state = State::Missing;
  FileSignature signature;
  std::string bytes;     // Good, Damaged
  std::string own;       // Good: the content in the program's own form
  CsvError damage;       // Damaged
  std::string unusable;  // Unusable: why
  std::string kind;      // Unusable: the word for its name when moved aside
  std::string dangling;  // Missing: the path a symbolic link to nothing leads to
};

// What `file` holds as a file of `kind`.
DiskFile FileOf(const KeptKind& kind, ReadFile file);
// Where the kept file of the data folder really is (through its links).
FileLocation LocateKept(const Folder& folder, const KeptKind& kind);
DiskFile LookAt(const KeptKind& kind, const FileLocation& at);
DiskFile LookAt(const KeptKind& kind, const Folder& folder);
// The draws of a valid draws.csv.
std::vector<DrawRecord> ArchiveOf(const DiskFile& disk);

// The version of a kept file the program last read or wrote, or found in its place; a save
// replaces only this one. Its bytes are kept, to tell a file that was only touched from one
// that was changed (a history of 32,767 draws is about 1.3 MB).
struct KnownFile {
  DiskFile::State state = DiskFile::State::Missing;
  FileSignature signature;
  std::string bytes;
  std::string kind;
  // The last change behind the program's back that was reported, so that it is reported
  // once.
  std::optional<std::pair<DiskFile::State, std::size_t>> reported;
};

KnownFile& Known(const KeptKind& kind);
void Remember(const KeptKind& kind, DiskFile disk);
// Whether the file on disk is the one the program knows, by content.
bool IsKnown(const KeptKind& kind, const DiskFile& disk);

std::string FaultText(const CsvError& fault);
// "draws-damaged-<date>-<time>.csv": what a moved-aside file will be called.
QString AsideNamePattern(const std::string& stem, const std::string& kind);
// A name beside draws.csv (or changes.csv) for a file moved aside, with the reason and the
// time, that no entry of the folder has yet.
std::string AsideName(const Folder& folder, const std::string& stem, const std::string& kind);
// Moves `name` of `folder` out of the way of the file it was (draws.csv, changes.csv) as
// <stem>-<kind>-<date>-<time>.csv, a name that says why. Its new name, or an empty text with
// `fault` set.
std::string KeepBeside(const Folder& folder, const std::string& name, const std::string& stem,
                       const std::string& kind, std::string& fault);
// "Friday February 28, 1997": the day of draw `draw`.
std::string PlainDateText(int draw);
// "the draw of Friday February 28, 1997 (1 9 17 25 33 41, bonus 49)".
std::string DrawText(int draw, const DrawRecord& record);
// Whether the program may write to its folder now: it holds the folder's lock.
bool MayWrite(std::string& why);

}  // namespace corvania::userdata
