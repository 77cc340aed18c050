// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket store on the data folder's machinery: tickets.csv and prizes.csv are kept
// files as draws.csv is (shell/userdata/kept_save.h), each saved, backed up, recorded,
// watched and sorted out after a crash by the same steps; seen.txt beside them is a marker
// only, replaced atomically without backup or record.

#include "shell/userdata/ticket_store.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "screens/tickets/ticket_files.h"
#include "shell/core/data_folder.h"
#include "shell/userdata/backups.h"
#include "shell/userdata/change_log.h"
#include "shell/userdata/crash_recovery.h"
#include "shell/userdata/draws_file.h"
#include "shell/userdata/kept_save.h"

namespace corvania {
namespace {

using namespace userdata;

// The part of the book a kept file holds, read from its own form (valid, as read).
void TakeInto(TicketBook& book, const KeptKind& kind, const std::string& own) {
  if (&kind == &kTicketsKind) {
    book.lines = std::get<std::vector<TicketLine>>(ParseTicketsCsv(own));
  } else {
    book.prizes = std::get<PrizeTable>(ParsePrizesCsv(own));
  }
}

std::string FormOf(const KeptKind& kind, const TicketBook& book) {
  return &kind == &kTicketsKind ? FormatTicketsCsv(book.lines) : FormatPrizesCsv(book.prizes);
}

// What the program keeps using when a file cannot be: "tickets it has (3 ticket lines)".
QString Keeps(const KeptKind& kind, const TicketBook& book) {
  return QStringLiteral("%1 it has (%2)")
      .arg(QString::fromUtf8(kind.holding), Plain(kind.contents(FormOf(kind, book))));
}

void ReportProblem(TicketStartupReport& report, const QString& text) {
  report.problems << text;
  std::fprintf(stderr, "corvania: %s\n", qPrintable(QString(text).replace("\n\n", " ")));
}

// A kept file that cannot be used at start: said, left as it is, not used.
void ReportUnusable(TicketStartupReport& report, const KeptKind& kind, const DiskFile& disk) {
  const QString path = ShownFile(kind.file);
  const QString without = &kind == &kTicketsKind
                              ? QStringLiteral("The program starts without your tickets")
                              : QStringLiteral("The program starts with no prize known");
  if (disk.state == DiskFile::State::Missing) {
    ReportProblem(report, QStringLiteral("%1 is a link to %2, which is not there (is the drive or "
                                         "the synced folder it is on there?).\n\n%3, and leaves "
                                         "the link as it is: no save writes through it until it "
                                         "leads to a file, or is removed.")
                              .arg(path, Shown(disk.dangling), without));
    return;
  }
  const bool damaged = disk.state == DiskFile::State::Damaged;
  ReportProblem(
      report, QStringLiteral("%1 cannot be used: %2.\n\n%3, and leaves the file as it is. To "
                             "use it, correct the file and start the program again. Otherwise "
                             "the next save of your %4 moves it aside as %5, so nothing of it "
                             "is lost, and writes it anew.")
                  .arg(path, Plain(FoundFault(disk)), without, QString::fromUtf8(kind.holding),
                       AsideNamePattern(std::string(kind.stem), damaged ? "damaged" : disk.kind)));
}

// One kept file at start: read into `book` when valid, and what a crash left sorted out.
void LoadKept(const KeptKind& kind, const Folder& folder, TicketBook& book, StartupAccess access,
              TicketStartupReport& report) {
  FileLocation at = LocateKept(folder, kind);
  if (access == StartupAccess::Program && PutBackMovedOut(kind, at, report.problems)) {
    at = LocateKept(folder, kind);
  }
  const DiskFile disk = LookAt(kind, at);
  Remember(kind, disk);
  if (disk.state == DiskFile::State::Good) TakeInto(book, kind, disk.own);
  if (disk.state != DiskFile::State::Good &&
      (disk.state != DiskFile::State::Missing || !disk.dangling.empty())) {
    ReportUnusable(report, kind, disk);
    return;
  }
  if (access == StartupAccess::Program) {
    SortOutAfterCrash(kind, folder, at, FormOf(kind, book), report.problems);
  }
}

// Writes `bytes` (the program's own form) as `kind`'s file, as a save that `lines` record;
// `book` follows what was saved, or the version found in the file's place when that was
// taken in.
SaveResult WriteKept(const KeptKind& kind, TicketBook& book, const std::string& bytes,
                     const std::vector<ChangeLine>& lines) {
  KeptSaveResult saved = SaveKept(
      kind, bytes, [&] { return FormOf(kind, book); }, lines);
  if (saved.result.saved()) TakeInto(book, kind, bytes);
  if (saved.takenIn) TakeInto(book, kind, saved.takenIn->own);
  return saved.result;
}

// Why `updated` cannot be kept, or empty.
QString WhyNotKept(const TicketBook& updated) {
  if (updated.lines.size() > static_cast<std::size_t>(kMaxTicketLines)) {
    return QStringLiteral("My Tickets keeps at most %1 lines.").arg(kMaxTicketLines);
  }
  for (std::size_t i = 0; i < updated.lines.size(); ++i) {
    if (const std::string fault = TicketLineFault(updated.lines[i]); !fault.empty()) {
      return QStringLiteral("Line %1 cannot be kept: %2.").arg(i + 1).arg(Plain(fault));
    }
  }
  return {};
}

// Two changes found at once, said together; the graver kind stands for both.
OutsideChange Together(OutsideChange first, const OutsideChange& second) {
  if (second.kind == OutsideChange::Kind::None) return first;
  if (first.kind == OutsideChange::Kind::None) return second;
  if (first.kind == OutsideChange::Kind::TakenIn) first.kind = second.kind;
  first.text += QStringLiteral("\n\n") + second.text;
  if (!second.warning.isEmpty()) {
    first.warning +=
        (first.warning.isEmpty() ? QString() : QStringLiteral("\n\n")) + second.warning;
  }
  return first;
}

}  // namespace

TicketStartupReport LoadTicketBook(TicketBook& book, StartupAccess access) {
  TicketStartupReport report;
  book = TicketBook{};
  for (const KeptKind* kind : {&kTicketsKind, &kPrizesKind}) Known(*kind) = KnownFile{};
  std::string fault;
  // A folder that cannot be read is said by the load of the history.
  const Folder folder = OpenFolder(DataFolderPath(), false, fault);
  if (!folder.IsOpen()) return report;
  for (const KeptKind* kind : {&kTicketsKind, &kPrizesKind}) {
    LoadKept(*kind, folder, book, access, report);
  }
  // A marker that is damaged or missing means nothing seen yet.
  const ReadFile seen = ReadFolderFilePart(folder, kSeenFile, false, 64);
  if (seen.status == ReadFile::Status::Read) {
    std::string_view text = seen.bytes;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    book.seen = ReadSeenMarker(text);
  }
  return report;
}

SaveResult SaveTicketBook(TicketBook& book, const TicketBook& updated, const QString& what) {
  if (const QString why = WhyNotKept(updated); !why.isEmpty()) return NotSaved(why);
  SaveResult result;
  result.outcome = SaveResult::Outcome::Saved;
  bool savedLines = false;
  for (const KeptKind* kind : {&kTicketsKind, &kPrizesKind}) {
    const std::string bytes = FormOf(*kind, updated);
    if (bytes == FormOf(*kind, book)) continue;
    SaveResult part =
        WriteKept(*kind, book, bytes, {SavedFileLine(*kind, bytes, what.toStdString())});
    result.notes << part.notes;
    if (!part.saved()) {
      if (savedLines) {
        part.why =
            QStringLiteral("Your ticket lines were saved; the prize table was not. ") + part.why;
      }
      part.notes = result.notes;
      return part;
    }
    savedLines = true;
  }
  if (updated.seen != book.seen) {
    SaveSeenMarker(updated.seen);
    book.seen = updated.seen;
  }
  return result;
}

OutsideChange CheckTicketsForOutsideChange(TicketBook& book) {
  OutsideChange change;
  for (const KeptKind* kind : {&kTicketsKind, &kPrizesKind}) {
    KeptCheck check = CheckKept(*kind, Keeps(*kind, book));
    if (check.takenIn) TakeInto(book, *kind, check.takenIn->own);
    change = Together(std::move(change), check.change);
  }
  return change;
}

void SaveSeenMarker(const SeenMarker& seen) {
  // Not the user's data: a marker that cannot be written only shows the plays as new again
  // at the next look, so it is not said.
  std::string fault;
  if (!MayWrite(fault)) return;
  const Folder folder = OpenFolder(DataFolderPath(), true, fault);
  if (folder.IsOpen()) ReplaceFile(folder, kSeenFile, SeenMarkerText(seen) + "\n", {});
}

SaveResult RestoreTicketBackup(TicketBook& book, const QString& fileName) {
  std::string fault;
  const Folder folder = OpenFolder(DataFolderPath(), false, fault);
  Folder backups;
  if (folder.IsOpen()) backups = OpenSubfolder(folder, kBackupsFolder, fault, false);
  const std::string name = fileName.toStdString();
  const KeptKind* kind = KindOfBackup(name);
  if (!backups.IsOpen() || (kind != &kTicketsKind && kind != &kPrizesKind)) {
    return NotSaved(QStringLiteral("There is no backup %1.").arg(fileName));
  }
  const DiskFile backup = FileOf(*kind, ReadFolderFile(backups, name));
  if (backup.state != DiskFile::State::Good) {
    return NotSaved(QStringLiteral("The backup %1 cannot be used: %2.")
                        .arg(fileName, Plain(FoundFault(backup))));
  }
  const std::string note = std::string(kRestoredNote) + kBackupsFolder + "/" + name + " (" +
                           kind->contents(backup.own) + ")";
  return WriteKept(*kind, book, backup.own, {NoteLine(note)});
}

}  // namespace corvania
