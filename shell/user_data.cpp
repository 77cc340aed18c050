#include "shell/user_data.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "history/draw_edit.h"

namespace corvania {
namespace {

constexpr char kChangeLogHeader[] =
    "time,draw,old_n1,old_n2,old_n3,old_n4,old_n5,old_n6,old_bonus,"
    "new_n1,new_n2,new_n3,new_n4,new_n5,new_n6,new_bonus\n";

// A static inside a function, so it is built at the first call. An empty function means no hook;
// WriteHistory tests for that before calling it.
std::function<bool()>& BeforeReplaceHook() {
  static std::function<bool()> hook;
  return hook;
}

// The draws.csv this run read as valid or wrote itself, as its size and modification
// time: while the file on disk still has them it is known to be good, and a save need not
// read it again to learn whether it must be put aside as damaged.
struct FileSignature {
  qint64 size = -1;
  QDateTime modified;
  friend bool operator==(const FileSignature&, const FileSignature&) = default;
};

std::optional<FileSignature>& KnownGoodFile() {
  static std::optional<FileSignature> signature;
  return signature;
}

FileSignature SignatureOf(const QString& path) {
  const QFileInfo info(path);
  return {info.size(), info.lastModified()};
}

void RememberGoodFile(const QString& path) { KnownGoodFile() = SignatureOf(path); }

bool IsKnownGood(const QString& path) {
  return KnownGoodFile().has_value() && *KnownGoodFile() == SignatureOf(path);
}

// Reads a draws.csv: its draws when the file is valid, else the fault.
std::variant<std::vector<DrawRecord>, CsvError> ReadDrawsFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return CsvError{0, "cannot be read (" + file.errorString().toStdString() + ")"};
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return CsvError{0, "cannot be read (" + file.errorString().toStdString() + ")"};
  }
  return ParseSavedDrawsCsv(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<CsvError> DamageOf(const QString& path) {
  auto draws = ReadDrawsFile(path);
  if (const CsvError* fault = std::get_if<CsvError>(&draws)) return *fault;
  return std::nullopt;
}

void ReportDamagedFile(const QString& path, const CsvError& fault) {
  const std::string where = fault.line > 0 ? ", line " + std::to_string(fault.line) : "";
  std::fprintf(stderr,
               "corvania: %s%s: %s; the file is not used and is left as it is, the program "
               "starts on its built-in history\n",
               qPrintable(QDir::toNativeSeparators(path)), where.c_str(), fault.message.c_str());
}

// A name beside `path` for a damaged file, with the time it was put aside, that no file
// has yet.
QString AsideName(const QString& path) {
  const QFileInfo info(path);
  const QString stem =
      info.dir().filePath(info.completeBaseName() + "-damaged-" +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  const QString suffix = "." + info.suffix();
  QString name = stem + suffix;
  for (int copy = 2; QFileInfo::exists(name); ++copy)
    name = stem + "-" + QString::number(copy) + suffix;
  return name;
}

// Keeps a damaged draws.csv under a name of its own, so that no save overwrites the draws
// it may still hold. Returns why that failed, or an empty text.
QString MoveDamagedFileAside(const QString& path) {
  if (!QFileInfo::exists(path) || IsKnownGood(path) || !DamageOf(path)) return {};
  const QString aside = AsideName(path);
  if (!QDir().rename(path, aside)) {
    return QStringLiteral(
               "The damaged file %1 could not be moved aside to %2, and it is not "
               "overwritten.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
  }
  return {};
}

// Writes the whole history as the new draws.csv: a new file, written and flushed to disk,
// then renamed over the old one. Returns why that failed, or an empty text.
QString WriteDrawsFile(const std::vector<DrawRecord>& archive) {
  const QString folder = UserDataFolder();
  if (!QDir().mkpath(folder)) {
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (QFileInfo(folder).exists()) {
      return QStringLiteral("%1 is a file, not a folder, so the draws cannot be kept there.")
          .arg(shownFolder);
    }
    return QStringLiteral("The folder %1 could not be created.").arg(shownFolder);
  }
  const QString path = UserDrawsPath();
  if (QString fault = MoveDamagedFileAside(path); !fault.isEmpty()) return fault;

  const QString shownPath = QDir::toNativeSeparators(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("The file %1 could not be created: %2.")
        .arg(shownPath, file.errorString());
  }
  const std::string text = FormatDrawsCsv(archive);
  const auto size = static_cast<qint64>(text.size());
  if (file.write(text.data(), size) != size || !file.flush()) {
    return QStringLiteral("The file %1 could not be written: %2.")
        .arg(shownPath, file.errorString());
  }
  if (const auto& hook = BeforeReplaceHook(); hook && !hook()) {
    return QStringLiteral("Writing %1 was interrupted before the new file replaced the old one.")
        .arg(shownPath);
  }
  if (!file.commit()) {
    return QStringLiteral("The file %1 could not be written: %2.")
        .arg(shownPath, file.errorString());
  }
  RememberGoodFile(path);
  return {};
}

std::string RecordFields(const DrawRecord& record) {
  std::string fields;
  for (const std::uint8_t number : record) fields += "," + std::to_string(number);
  return fields;
}

// Adds one line to changes.csv: the time (UTC), the draw number, the old and the new
// seven numbers. Returns why that failed, or an empty text.
QString AppendChange(int draw, const DrawRecord& before, const DrawRecord& after) {
  QFile log(ChangeLogPath());
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
    return QStringLiteral("The change could not be recorded in %1: %2.")
        .arg(QDir::toNativeSeparators(log.fileName()), log.errorString());
  }
  std::string text = log.size() == 0 ? kChangeLogHeader : "";
  text += QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  text += "," + std::to_string(draw) + RecordFields(before) + RecordFields(after) + "\n";
  const auto size = static_cast<qint64>(text.size());
  if (log.write(text.data(), size) != size || !log.flush()) {
    return QStringLiteral("The change could not be recorded in %1: %2.")
        .arg(QDir::toNativeSeparators(log.fileName()), log.errorString());
  }
  return {};
}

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

SaveResult NotSaved(QString why) {
  SaveResult result;
  result.whyNotSaved = std::move(why);
  return result;
}

}  // namespace

QString UserDataFolder() {
  // $XDG_DATA_HOME (by default ~/.local/share) and the application's name, "corvania".
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString UserDrawsPath() { return QDir(UserDataFolder()).filePath(QStringLiteral("draws.csv")); }

QString ChangeLogPath() { return QDir(UserDataFolder()).filePath(QStringLiteral("changes.csv")); }

void LoadStartupHistory(DrawHistory& history) {
  KnownGoodFile().reset();
  const QString path = UserDrawsPath();
  if (QFileInfo::exists(path)) {
    auto draws = ReadDrawsFile(path);
    if (auto* archive = std::get_if<std::vector<DrawRecord>>(&draws)) {
      LoadHistory(history, std::move(*archive));
      RememberGoodFile(path);
      return;
    }
    ReportDamagedFile(path, std::get<CsvError>(draws));
  }
  LoadHistory(history, BuiltinArchive());
}

SaveResult SaveDraw(DrawHistory& history, int row, const DrawRecord& record) {
  DrawHistory edited = history;
  if (const StoreResult stored = StoreDraw(edited, row, record); stored != StoreResult::Stored) {
    return NotSaved(WhyNotStored(stored));
  }
  if (QString fault = WriteDrawsFile(edited.DrawArchive); !fault.isEmpty()) {
    return NotSaved(std::move(fault));
  }
  const int draw = DrawNumberOfRow(history, row);
  const DrawRecord before = history.WorkTable[static_cast<std::size_t>(row)];
  history = std::move(edited);
  SaveResult result;
  result.saved = true;
  result.changeLogProblem = AppendChange(draw, before, record);
  return result;
}

// Passing an empty function takes the hook out again. While one is set, WriteHistory calls it
// after the log lines are written, and a false answer stops the save at that point.
void SetBeforeReplaceHook(std::function<bool()> hook) { BeforeReplaceHook() = std::move(hook); }

}  // namespace corvania
