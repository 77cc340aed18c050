// SPDX-License-Identifier: GPL-3.0-or-later
// Saving under faults: the script tool runs the program's windows through save after save
// (Enter New or Change Old Data, the newest draw corrected each time) and is killed with
// SIGKILL at a random moment. Then the program is started once more, as a user would, and
// draws.csv must load and hold exactly the history after the saves that the change log
// says were made: each save writes its line before draws.csv is replaced, and a save that
// the kill stopped after its line must have been followed, at that start, by a line saying
// it did not complete. No temporary file of a save may be left. The next round starts on
// what survived.
//
//   CORVANIA_SAVE_KILLS=N   rounds, each ended by a kill (default 25)
//   CORVANIA_SAVE_SEED=N    the seed of the records and the moments (default: a new one)

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "tests/process_support.h"
#include "tests/screen_fixtures.h"

namespace corvania {
namespace {

using testing_support::PrivateHome;
using Archive = std::vector<DrawRecord>;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  bool ok = false;
  const std::uint64_t number = qgetenv(name).toULongLong(&ok);
  return ok ? number : fallback;
}

// Six distinct main numbers ascending and a bonus number apart from them.
DrawRecord RandomDraw(std::mt19937_64& random) {
  std::vector<std::uint8_t> numbers(49);
  for (int n = 0; n < 49; ++n)
    numbers[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n + 1);
  for (std::size_t i = 0; i < 7; ++i) std::swap(numbers[i], numbers[i + random() % (49 - i)]);
  DrawRecord record{};
  std::copy_n(numbers.begin(), 7, record.begin());
  std::sort(record.begin(), record.begin() + 6);
  return record;
}

// A click of the script tool on number n of the grid of Enter New Data.
std::string GridClick(const char* button, int n) {
  const testing_support::ClientPoint at = testing_support::EntryCellCentre(n);
  return std::string(button) + ' ' + std::to_string(at.x) + ' ' + std::to_string(at.y) + '\n';
}

// One save: open the newest draw, clear its six main numbers, set the bonus, select the
// six new numbers, save and go back to the main window.
std::string SaveScript(const DrawRecord& before, const DrawRecord& after) {
  std::string script = "button 1006\nbutton 1020\n";
  for (int i = 0; i < 6; ++i) script += GridClick("left", before[static_cast<std::size_t>(i)]);
  script += GridClick("right", after[6]);
  for (int i = 0; i < 6; ++i) script += GridClick("left", after[static_cast<std::size_t>(i)]);
  return script + "button 1000\nbutton 1013\n";
}

std::optional<Archive> LoadSaved(const QString& path, std::string& fault) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    fault = "draws.csv cannot be read";
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  auto parsed = ParseSavedDrawsCsv(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (const CsvError* error = std::get_if<CsvError>(&parsed)) {
    fault = "draws.csv does not load: line " + std::to_string(error->line) + ": " + error->message;
    return std::nullopt;
  }
  return std::get<Archive>(std::move(parsed));
}

// The notes of changes.csv's complete lines, the header left out.
std::vector<std::string> LoggedNotes(const QString& path) {
  std::vector<std::string> notes;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return notes;
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (int i = 1; i + 1 < lines.size(); ++i) {
    notes.push_back(lines[i].mid(lines[i].lastIndexOf(',') + 1).toStdString());
  }
  return notes;
}

// The tool run to its end on `script` in `home`; its standard output.
QByteArray RunTool(const PrivateHome& home, const QString& script) {
  QProcess tool;
  tool.setProcessEnvironment(home.Environment());
  tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {script});
  tool.waitForFinished(60000);
  return tool.readAllStandardOutput() + tool.readAllStandardError();
}

TEST(SaveUnderFaults, AKillAtAnyMomentLeavesTheHistoryBeforeOrAfterTheSave) {
  const std::uint64_t seed = EnvNumber("CORVANIA_SAVE_SEED", std::random_device{}());
  const int rounds = static_cast<int>(EnvNumber("CORVANIA_SAVE_KILLS", 25));
  std::printf("save under faults: seed %llu, %d kills (repeat with CORVANIA_SAVE_SEED=%llu)\n",
              static_cast<unsigned long long>(seed), rounds, static_cast<unsigned long long>(seed));
  std::mt19937_64 random(seed);
  constexpr int kSavesPerRound = 150;  // more than a round gets through before its kill

  PrivateHome home;
  const QString drawsPath = home.ProgramDataDir() + "/draws.csv";
  const QString logPath = home.ProgramDataDir() + "/changes.csv";
  Archive history = BuiltinArchive();
  int savesSeen = 0;
  int killedWithASaveNotCompleted = 0;
  int roundsKilled = 0;
  QFile startScript(home.RuntimeDir() + "/start.txt");
  ASSERT_TRUE(startScript.open(QIODevice::WriteOnly));
  startScript.write("try ok\ncheck\n");
  startScript.close();

  for (int round = 0; round < rounds; ++round) {
    // The histories after each save of this round; histories[0] is the one at its start.
    std::vector<Archive> histories{history};
    std::string script = "check\n";
    for (int save = 1; save <= kSavesPerRound; ++save) {
      Archive next = histories.back();
      DrawRecord record = RandomDraw(random);
      while (record == next.back()) record = RandomDraw(random);
      script += SaveScript(next.back(), record);
      next.back() = record;
      histories.push_back(std::move(next));
    }
    QFile scriptFile(home.RuntimeDir() + "/saves.txt");
    ASSERT_TRUE(scriptFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    scriptFile.write(script.data(), static_cast<qint64>(script.size()));
    scriptFile.close();

    const std::size_t loggedBefore = LoggedNotes(logPath).size();
    QProcess tool;
    tool.setProcessEnvironment(home.Environment());
    tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {scriptFile.fileName()});
    ASSERT_TRUE(tool.waitForStarted());
    const int killAfterMs = static_cast<int>(random() % 800);
    if (!tool.waitForFinished(killAfterMs)) {
      tool.kill();  // SIGKILL: the program gets no chance to finish what it is writing
      ASSERT_TRUE(tool.waitForFinished());
      ++roundsKilled;
    }
    const QByteArray out = tool.readAllStandardOutput();
    ASSERT_FALSE(out.contains("check FAILED"))
        << "round " << round << ", seed " << seed << ": " << out.toStdString();

    // The next start: it notes a save the kill stopped after its line.
    const QByteArray started = RunTool(home, startScript.fileName());
    ASSERT_TRUE(started.contains("check ok")) << started.toStdString();
    const std::vector<std::string> all = LoggedNotes(logPath);
    const std::vector<std::string> notes(all.begin() + static_cast<std::ptrdiff_t>(loggedBefore),
                                         all.end());
    int saved = 0;
    int notCompleted = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      if (notes[i] == "saved") {
        ++saved;
      } else if (notes[i].rfind("not completed", 0) == 0) {
        ASSERT_EQ(i + 1, notes.size()) << "round " << round << ": only the last save can be "
                                       << "stopped by the kill";
        ASSERT_GT(saved, 0);
        --saved;
        ++notCompleted;
      } else {
        FAIL() << "round " << round << ", seed " << seed << ": an unexpected line: " << notes[i];
      }
    }
    ASSERT_LE(saved, kSavesPerRound);
    Archive now = history;
    if (QFile::exists(drawsPath)) {
      std::string fault;
      const std::optional<Archive> loaded = LoadSaved(drawsPath, fault);
      ASSERT_TRUE(loaded) << "round " << round << ", killed after " << killAfterMs << " ms, seed "
                          << seed << ": " << fault;
      now = *loaded;
    }
    ASSERT_TRUE(now == histories[static_cast<std::size_t>(saved)])
        << "round " << round << ", killed after " << killAfterMs << " ms, seed " << seed
        << ": draws.csv does not hold the history after the " << saved
        << " saves that changes.csv records as made";
    const QStringList left =
        QDir(home.ProgramDataDir()).entryList({"draws.csv.saving-*"}, QDir::AllEntries);
    ASSERT_TRUE(left.isEmpty()) << "round " << round << ": " << left.join(' ').toStdString();
    killedWithASaveNotCompleted += notCompleted;
    savesSeen += saved;
    history = std::move(now);
  }
  std::printf(
      "save under faults: %d kills survived, %d saves stored, %d kills between a save's line "
      "and its new draws.csv\n",
      roundsKilled, savesSeen, killedWithASaveNotCompleted);
  EXPECT_GT(savesSeen, 0) << "no kill came late enough for a save: the test proved nothing";
}

}  // namespace
}  // namespace corvania
