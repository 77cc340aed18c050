// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/userdata/user_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "history/draw_edit.h"
#include "history/draw_import.h"
#include "shell/core/data_folder.h"
#include "shell/userdata/backups.h"
#include "shell/userdata/change_log.h"
#include "shell/userdata/draws_file.h"
#include "shell/userdata/kept_save.h"

namespace corvania {
namespace {

using namespace userdata;

QString WhyNotStored(StoreResult result) {
  switch (result) {
    case StoreResult::Stored: return {};
    case StoreResult::NotACompleteDraw:
      return QStringLiteral("The numbers are not a complete draw.");
    case StoreResult::NoSuchRow:
      return QStringLiteral("The selected draw is not one of the last 208 draws or the next one.");
    case StoreResult::HistoryFull:
      return QStringLiteral("The history already holds %1 draws, as many as the program can keep.")
          .arg(kMaxTotalDraws);
  }
  return {};
}

// Writes `edited` as the history, as a save that `lines` record; `history` becomes it
// when that worked, or the version found in draws.csv's place when that was taken in.
SaveResult WriteHistory(DrawHistory& history, DrawHistory edited,
                        const std::vector<ChangeLine>& lines) {
  KeptSaveResult saved = SaveKept(
      kDrawsKind, FormatDrawsCsv(edited.DrawArchive),
      [&] { return FormatDrawsCsv(history.DrawArchive); }, lines);
  if (saved.result.saved()) history = std::move(edited);
  if (saved.takenIn) LoadHistory(history, ArchiveOf(*saved.takenIn));
  return saved.result;
}

}  // namespace

QString UserDataFolder() { return Shown(DataFolderPath()); }
QString UserDrawsPath() { return ShownFile(kDrawsFile); }
QString ChangeLogPath() { return ShownFile(kChangesFile); }

SaveResult SaveDraw(DrawHistory& history, int row, const DrawRecord& record) {
  DrawHistory edited = history;
  if (const StoreResult stored = StoreDraw(edited, row, record); stored != StoreResult::Stored) {
    return NotSaved(WhyNotStored(stored));
  }
  const int draw = DrawNumberOfRow(history, row);
  const DrawRecord before = history.WorkTable[static_cast<std::size_t>(row)];
  return WriteHistory(history, std::move(edited), {{draw, before, record, kSavedNote}});
}

SaveResult RestoreBackup(DrawHistory& history, const QString& fileName) {
  std::string fault;
  const Folder folder = OpenFolder(DataFolderPath(), false, fault);
  Folder backups;
  if (folder.IsOpen()) backups = OpenSubfolder(folder, kBackupsFolder, fault);
  const std::string name = fileName.toStdString();
  if (!backups.IsOpen() || KindOfBackup(name) != &kDrawsKind) {
    return NotSaved(QStringLiteral("There is no backup %1.").arg(fileName));
  }
  const ReadFile file = ReadFolderFile(backups, name);
  if (file.status != ReadFile::Status::Read) {
    return NotSaved(
        QStringLiteral("The backup %1 cannot be used: it %2.").arg(fileName, Plain(file.fault)));
  }
  auto parsed = ParseSavedDrawsCsv(file.bytes);
  if (const CsvError* damage = std::get_if<CsvError>(&parsed)) {
    return NotSaved(QStringLiteral("The backup %1 cannot be used: %2.")
                        .arg(fileName, Plain(FaultText(*damage))));
  }
  DrawHistory restored;
  LoadHistory(restored, std::get<std::vector<DrawRecord>>(std::move(parsed)));
  const std::string note = std::string(kRestoredNote) + kBackupsFolder + "/" + name + " (" +
                           std::to_string(restored.DrawArchive.size()) + " draws)";
  return WriteHistory(history, std::move(restored), {NoteLine(note)});
}

SaveResult SaveImport(DrawHistory& history, const ImportPlan& plan, bool takeCorrections) {
  auto applied = ApplyImport(history.DrawArchive, plan, takeCorrections);
  if (const std::string* why = std::get_if<std::string>(&applied)) {
    return NotSaved(QStringLiteral("%1 Nothing was changed.").arg(Plain(*why)));
  }
  AppliedImport& import = std::get<AppliedImport>(applied);
  std::vector<ChangeLine> lines;
  lines.reserve(import.changed.size());
  for (const ChangedDraw& changed : import.changed) {
    lines.push_back({changed.draw, changed.before, changed.after, kImportedNote});
  }
  DrawHistory imported;
  LoadHistory(imported, std::move(import.archive));
  return WriteHistory(history, std::move(imported), lines);
}

OutsideChange CheckForOutsideChange(DrawHistory& history) {
  KeptCheck check =
      CheckKept(kDrawsKind, QStringLiteral("history it has (%1 draws)").arg(history.TotalDraws));
  if (check.takenIn) LoadHistory(history, ArchiveOf(*check.takenIn));
  return check.change;
}

}  // namespace corvania
