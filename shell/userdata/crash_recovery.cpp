// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/userdata/crash_recovery.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "history/draw_edit.h"
#include "shell/core/save_plan.h"
#include "shell/userdata/backups.h"
#include "shell/userdata/change_log.h"
#include "shell/userdata/kept_file.h"

namespace corvania::userdata {
namespace {

// A file beside the kept file left by a save: under its temporary name, or moved out of the
// way.
struct LeftFile {
  std::string name;
  DiskFile file;
};

bool IsLeftoverName(const std::string& name, const std::string& kept, std::string_view infix) {
  const std::string prefix = kept + std::string(infix);
  return name.starts_with(prefix) && name.size() == prefix.size() + 6;
}

std::vector<LeftFile> LeftFiles(const KeptKind& kind, const FileLocation& at) {
  std::vector<LeftFile> left;
  for (const std::string& name : EntryNames(at.folder)) {
    if (IsLeftoverName(name, at.name, kTemporaryInfix) ||
        IsLeftoverName(name, at.name, kReplacedInfix)) {
      left.push_back({name, FileOf(kind, ReadFolderFile(at.folder, name))});
    }
  }
  return left;
}

void Report(QStringList& problems, const QString& text) {
  problems << text;
  std::fprintf(stderr, "corvania: %s\n", qPrintable(QString(text).replace("\n\n", " ")));
}

// The backups of the kept file, as far as telling a save's new file from the file a save
// replaced needs.
struct KeptBackups {
  std::set<std::pair<dev_t, ino_t>> files;
  std::string newest;  // the bytes of the newest backup
  FileSignature newestSignature;
  Folder folder;
};

KeptBackups LookAtBackups(const KeptKind& kind, const Folder& folder) {
  KeptBackups kept;
  if (!EntryExists(folder, kBackupsFolder)) return kept;
  std::string fault;
  kept.folder = OpenSubfolder(folder, kBackupsFolder, fault, false);
  if (!kept.folder.IsOpen()) return kept;
  for (const std::string& name : BackupNames(kept.folder, kind)) {
    if (const std::optional<FileSignature> signature = SignatureOf(kept.folder, name)) {
      kept.files.insert({signature->device, signature->inode});
    }
  }
  if (const std::string newest = NewestBackup(kept.folder, kind); !newest.empty()) {
    const ReadFile file = ReadFolderFile(kept.folder, newest);
    kept.newest = file.bytes;
    kept.newestSignature = file.signature;
  }
  return kept;
}

bool SameFile(const FileSignature& a, const FileSignature& b) {
  return a.device == b.device && a.inode == b.inode;
}

// A line of a save's, the changes of which a version holds or does not.
bool IsAction(const ChangeLine& line) {
  return (line.draw >= 0 && (line.note == kSavedNote || line.note == kImportedNote)) ||
         (line.draw < 0 && (line.note.starts_with(kRestoredNote) || !VersionOfLine(line).empty()));
}

bool IsResolution(const ChangeLine& line) {
  return line.note.starts_with(kNotCompletedStart) || line.note.starts_with(kNotSavedStart);
}

// The fields of a line but its time and note: what a line saying it did not complete
// repeats.
std::string KeyOf(const ChangeLine& line) {
  std::string fields = std::to_string(line.draw);
  for (const std::uint8_t n : line.before) fields += "," + std::to_string(n);
  for (const std::uint8_t n : line.after) fields += "," + std::to_string(n);
  return fields;
}

// Whether a version of the kept file holds what a line changed: the draw's new numbers, the
// version a save made, or the whole version restored.
class Holds {
 public:
  Holds(const KeptKind& kind, const KeptBackups& backups) : kind_(kind), backups_(backups) {}

  bool operator()(const std::string& own, const ChangeLine& line) {
    if (line.draw >= 0) {
      const std::vector<DrawRecord>& archive = ArchiveOfOwn(own);
      return static_cast<std::size_t>(line.draw) < archive.size() &&
             archive[static_cast<std::size_t>(line.draw)] == line.after;
    }
    if (const std::string version = VersionOfLine(line); !version.empty()) {
      return VersionMark(own) == version;
    }
    // "restored backups/NAME (N draws)"
    const std::string restored = line.note.substr(std::string(kRestoredNote).size());
    const std::size_t slash = restored.find('/');
    const std::size_t open = restored.rfind(" (");
    if (slash == std::string::npos || open == std::string::npos || open < slash) return false;
    const std::string name = restored.substr(slash + 1, open - slash - 1);
    if (!restoredFrom_.contains(name)) restoredFrom_[name] = ReadBackup(name);
    if (const std::optional<std::string>& backup = restoredFrom_[name]) return own == *backup;
    return kind_.contents(own) + ")" == restored.substr(open + 2);
  }

 private:
  const std::vector<DrawRecord>& ArchiveOfOwn(const std::string& own) {
    auto [at, made] = archives_.try_emplace(own);
    if (made) {
      DiskFile disk;
      disk.own = own;
      at->second = ArchiveOf(disk);
    }
    return at->second;
  }
  std::optional<std::string> ReadBackup(const std::string& name) const {
    if (!backups_.folder.IsOpen()) return std::nullopt;
    DiskFile file = FileOf(kind_, ReadFolderFile(backups_.folder, name));
    if (file.state != DiskFile::State::Good) return std::nullopt;
    return std::move(file.own);
  }

  const KeptKind& kind_;
  const KeptBackups& backups_;
  std::map<std::string, std::optional<std::string>> restoredFrom_;
  std::map<std::string, std::vector<DrawRecord>> archives_;
};

// The lines of changes.csv's end about `kind`'s file, with the lines that cannot be read
// (a barrier to every file's lines).
std::vector<std::size_t> LinesOf(const KeptKind& kind, const LogTail& tail) {
  std::vector<std::size_t> lines;
  for (std::size_t i = 0; i < tail.lines.size(); ++i) {
    const std::optional<ChangeLine>& line = tail.lines[i].change;
    if (!line || &KindOfLine(*line) == &kind) lines.push_back(i);
  }
  return lines;
}

// Line `i` of the tail as the change it records; none for a line that cannot be read, or
// that the next line says was cut short (ended by an earlier start, it may read as a whole
// line of its own): such a line stands for no save.
const ChangeLine* Readable(const LogTail& tail, std::size_t i) {
  const std::optional<ChangeLine>& line = tail.lines[i].change;
  if (!line) return nullptr;
  if (i + 1 < tail.lines.size()) {
    const std::optional<ChangeLine>& next = tail.lines[i + 1].change;
    if (next && next->note == kCutShortNote) return nullptr;
  }
  return &*line;
}

// What a save that did not complete would have done, by its first line or by what its new
// file changes, and what the user may do about it.
struct WhatDidNotHappen {
  QString what;  // "draw 823 of ... was not saved", "the import of draws did not happen"
  QString advice;
};
WhatDidNotHappen WhatWasNotDone(const KeptKind& kind, const std::optional<ChangeLine>& first,
                                const std::string& current, const std::string& unfinished) {
  const QString again = QStringLiteral("Enter the draw again if you need it.");
  if (first && first->note == kImportedNote) {
    return {QStringLiteral("the import of draws did not happen"),
            QStringLiteral("Import the draws again if you need them.")};
  }
  if (first && first->draw < 0 && first->note.starts_with(kRestoredNote)) {
    return {&kind == &kDrawsKind
                ? QStringLiteral("the restore of an earlier history did not happen")
                : QStringLiteral("the restore of an earlier %1 did not happen")
                      .arg(Plain(std::string(kind.file))),
            QStringLiteral("Restore it again if you need it.")};
  }
  if (&kind != &kDrawsKind) {
    return {QStringLiteral("the save of %1 did not happen").arg(Plain(std::string(kind.file))),
            QStringLiteral("Make the change again if you need it.")};
  }
  if (first) return {Plain(DrawText(first->draw, first->after)) + " was not saved", again};
  DiskFile before, after;
  before.own = current;
  after.own = unfinished;
  const std::vector<DrawRecord> history = ArchiveOf(before), saved = ArchiveOf(after);
  std::vector<std::size_t> changed;
  for (std::size_t draw = 0; draw < saved.size(); ++draw) {
    if (draw >= history.size() || history[draw] != saved[draw]) changed.push_back(draw);
  }
  if (changed.size() == 1) {
    return {Plain(DrawText(static_cast<int>(changed.front()), saved[changed.front()])) +
                " was not saved",
            again};
  }
  return {QStringLiteral("a change of %1 draws did not happen").arg(changed.size()),
          QStringLiteral("Make the change again if you need it.")};
}

QString WhenText(const std::string& isoTime, const FileSignature& file) {
  QDateTime when = QDateTime::fromString(QString::fromStdString(isoTime), Qt::ISODate);
  if (!when.isValid()) when = QDateTime::fromMSecsSinceEpoch(file.modifiedNs / 1'000'000);
  return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A save that did not complete, said: when, what it would have done, what changes.csv says.
void ReportUnfinished(QStringList& problems, const KeptKind& kind, const CrashPlan& plan,
                      const LoggedLine* first, const std::string& own, const DiskFile& unfinished) {
  const QString when =
      WhenText(first != nullptr ? first->time : std::string(), unfinished.signature);
  const WhatDidNotHappen notDone =
      WhatWasNotDone(kind, first != nullptr ? first->change : std::nullopt, own, unfinished.own);
  const QString record =
      plan.noteCutShort
          ? QStringLiteral(
                "The line it was writing in changes.csv was cut short; a line after it "
                "now says so, and changes.csv says that the save did not complete. ")
      : plan.firstLine ? QStringLiteral("changes.csv now says so. ")
                       : QStringLiteral(
                             "It had not yet written the save in changes.csv, or "
                             "not to its end. ");
  Report(problems,
         QStringLiteral("The program stopped during a save on %1, before the new "
                        "version replaced %2: %3.\n\n%4%5")
             .arg(when, Plain(std::string(kind.file)), notDone.what, record, notDone.advice));
}

void ReportKeptBeside(QStringList& problems, const KeptKind& kind, const LeftFile& other,
                      const std::string& aside, const std::string& fault) {
  const QString file = Plain(std::string(kind.file));
  Report(problems,
         QStringLiteral("%1 was found beside %2: a version of it (%3) that is neither %2 nor "
                        "one of its backups. Most likely another program changed %2 just as the "
                        "program saved it.\n\n%4")
             .arg(Plain(other.name), file, Plain(kind.contents(other.file.own)))
             .arg(aside.empty()
                      ? QStringLiteral("It is left as it is (it could not be renamed: %1).")
                            .arg(Plain(fault))
                      : QStringLiteral("It was kept as %1 beside %2, so nothing of it is lost; to "
                                       "make it yours, put it in %2's place while the program is "
                                       "not running.")
                            .arg(Plain(aside), file)));
}

// The scene of PlanCleanUp: the files left, the log's lines about the kept file.
CrashScene SceneOf(const std::vector<LeftFile>& left, const std::string& own,
                   const DiskFile& current, const KeptBackups& backups,
                   const std::vector<const ChangeLine*>& lines, bool cut) {
  const std::string& currentBytes = current.state == DiskFile::State::Good ? current.bytes : own;
  CrashScene scene;
  for (const LeftFile& file : left) {
    Leftover leftover;
    leftover.state = file.file.state;
    leftover.sameAsCurrent = file.file.own == own;
    leftover.sameBytesAsCurrent = file.file.bytes == currentBytes;
    leftover.keptAsBackup =
        backups.files.contains({file.file.signature.device, file.file.signature.inode}) ||
        (!backups.newest.empty() && file.file.bytes == backups.newest);
    leftover.programsForm = file.file.own == file.file.bytes;
    scene.leftovers.push_back(leftover);
  }
  for (const ChangeLine* line : lines) {
    RecordedLine logged;
    if (line != nullptr) {
      logged.action = IsAction(*line);
      logged.resolution = IsResolution(*line);
      logged.key = KeyOf(*line);
    }
    scene.lines.push_back(std::move(logged));
  }
  scene.cutShort = cut;
  scene.lastSaveUnplaced =
      !backups.newest.empty() &&
      (currentBytes == backups.newest || SameFile(current.signature, backups.newestSignature));
  return scene;
}

// The end of changes.csv when it is the program's own record; a log the program did not
// write is left as it is (the next save moves it aside).
LogTail ReadProgramsLog(const Folder& folder) {
  std::string fault;
  ChangeLogForm form = LookAtChangeLog(folder, fault);
  if (form == ChangeLogForm::CutShort) {
    // Nothing but the start of its header: the program's own first write, cut short.
    std::string why;
    if (MayWrite(why)) EndCutHeader(folder);
    form = LookAtChangeLog(folder, fault);
  }
  return form == ChangeLogForm::Current || form == ChangeLogForm::First ? ReadLogTail(folder)
                                                                        : LogTail{};
}

// The lines the clean-up adds to changes.csv: after a line cut short, and after each line of
// a save that did not complete.
void RecordCleanUp(const KeptKind& kind, const Folder& folder, const CrashPlan& plan,
                   const std::vector<const ChangeLine*>& lines) {
  std::vector<ChangeLine> notes;
  if (plan.noteCutShort) notes.push_back(NoteLine(kCutShortNote));
  for (const std::size_t i : plan.notCompleted) {
    ChangeLine line = *lines[i];
    line.note = NotCompletedNote(kind);
    notes.push_back(std::move(line));
  }
  if (!notes.empty()) AppendChanges(folder, notes);
}

// Another program's version, left by a crash: kept beside, and said.
void KeepLeftBeside(QStringList& problems, const KeptKind& kind, const FileLocation& at,
                    const LeftFile& other) {
  std::string fault;
  const std::string aside =
      KeepBeside(at.folder, other.name, std::string(kind.stem), "changed", fault);
  ReportKeptBeside(problems, kind, other, aside, fault);
}

// The leftovers of ReplaceFile's of `names` in `folder`.
void RemoveUnfinishedReplacesIn(const Folder& folder, std::initializer_list<const char*> names) {
  for (const std::string& entry : EntryNames(folder)) {
    for (const char* name : names) {
      if (IsLeftoverName(entry, name, kTemporaryInfix)) RemoveFile(folder, entry);
    }
  }
}

}  // namespace

void RemoveUnfinishedReplaces(const Folder& folder) {
  std::string fault;
  if (!folder.IsOpen() || !MayWrite(fault)) return;
  RemoveUnfinishedReplacesIn(folder, {kSeenFile, kChangesFile});
  if (!EntryExists(folder, kBackupsFolder)) return;
  const Folder backups = OpenSubfolder(folder, kBackupsFolder, fault, false);
  if (backups.IsOpen()) RemoveUnfinishedReplacesIn(backups, {kBackupIndex});
}

bool PutBackMovedOut(const KeptKind& kind, const FileLocation& at, QStringList& problems) {
  if (!at.folder.IsOpen() || EntryExists(at.folder, at.name)) return false;
  std::vector<std::string> names;
  std::vector<FileState> states;
  for (const std::string& name : EntryNames(at.folder)) {
    if (!IsLeftoverName(name, at.name, kReplacedInfix)) continue;
    names.push_back(name);
    states.push_back(FileOf(kind, ReadFolderFile(at.folder, name)).state);
  }
  const std::optional<std::size_t> back = MovedOutToPutBack(states);
  std::string why;
  if (!back || !MayWrite(why) || !RenameEntry(at.folder, names[*back], at.name).empty()) {
    return false;
  }
  Report(problems, QStringLiteral("The program stopped while it replaced %1, which it had moved "
                                  "out of the way as %2 for a moment (as it does where the "
                                  "file system cannot exchange two files). It was put back.")
                       .arg(ShownFile(kind.file), Plain(names[*back])));
  return true;
}

void SortOutAfterCrash(const KeptKind& kind, const Folder& folder, const FileLocation& at,
                       const std::string& own, QStringList& problems) {
  if (!at.folder.IsOpen() || at.dangling || !at.fault.empty()) return;
  const std::vector<LeftFile> left = LeftFiles(kind, at);
  const LogTail tail = ReadProgramsLog(folder);
  std::string why;
  if ((left.empty() && tail.cut.empty()) || !MayWrite(why)) return;

  const DiskFile current = LookAt(kind, at);
  const KeptBackups backups = LookAtBackups(kind, folder);
  const std::vector<std::size_t> indices = LinesOf(kind, tail);
  std::vector<const ChangeLine*> lines;
  for (const std::size_t i : indices) lines.push_back(Readable(tail, i));
  CrashScene scene = SceneOf(left, own, current, backups, lines, !tail.cut.empty());
  Holds holds(kind, backups);
  scene.leftoverHolds = [&](std::size_t file, std::size_t line) {
    return holds(left[file].file.own, *lines[line]);
  };
  scene.currentHolds = [&](std::size_t line) { return holds(own, *lines[line]); };
  const CrashPlan plan = PlanCleanUp(scene);

  for (const std::size_t i : plan.remove) RemoveFile(at.folder, left[i].name);
  RecordCleanUp(kind, folder, plan, lines);
  if (plan.unfinished) {
    const LeftFile& unfinished = left[*plan.unfinished];
    if (plan.report == CrashPlan::Report::Unfinished) {
      ReportUnfinished(problems, kind, plan,
                       plan.firstLine ? &tail.lines[indices[*plan.firstLine]] : nullptr, own,
                       unfinished.file);
    }
    RemoveFile(at.folder, unfinished.name);
  } else if (plan.report == CrashPlan::Report::CutShort) {
    Report(problems, QStringLiteral("The program stopped while it wrote a line of %1, the record "
                                    "of your saves: the line was cut short, and a line after it "
                                    "now says so.")
                         .arg(ShownFile(kChangesFile)));
  }
  for (const std::size_t i : plan.keepBeside) KeepLeftBeside(problems, kind, at, left[i]);
}

}  // namespace corvania::userdata
