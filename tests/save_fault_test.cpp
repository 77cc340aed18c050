// Saving under faults: the script tool runs the program's windows through save after save
// (Enter New or Change Old Data, the newest draw corrected each time) and is killed with
// SIGKILL at a random moment; then draws.csv must load and hold the history either before
// or after the save that was under way. Which save that was, the change log tells: it gains
// its line only after draws.csv was replaced, so with c new complete lines the file holds
// the history after save c or after save c + 1. The next round starts on what survived.
//
//   CORVANIA_SAVE_KILLS=N   rounds, each ended by a kill (default 25)
//   CORVANIA_SAVE_SEED=N    the seed of the records and the moments (default: a new one)

#include <gtest/gtest.h>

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

// The saves that changes.csv records: its complete lines but the header.
int LoggedSaves(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray text = file.readAll();
  return static_cast<int>(text.count('\n')) - (text.startsWith("time,") ? 1 : 0);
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
  int killedWithASaveHalfRecorded = 0;
  int roundsKilled = 0;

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

    const int loggedBefore = LoggedSaves(logPath);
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

    const int saved = LoggedSaves(logPath) - loggedBefore;
    ASSERT_GE(saved, 0);
    ASSERT_LE(saved, kSavesPerRound);
    Archive now = history;
    if (QFile::exists(drawsPath)) {
      std::string fault;
      const std::optional<Archive> loaded = LoadSaved(drawsPath, fault);
      ASSERT_TRUE(loaded) << "round " << round << ", killed after " << killAfterMs << " ms, seed "
                          << seed << ": " << fault;
      now = *loaded;
    }
    const bool before = now == histories[static_cast<std::size_t>(saved)];
    const bool after =
        saved < kSavesPerRound && now == histories[static_cast<std::size_t>(saved) + 1];
    ASSERT_TRUE(before || after) << "round " << round << ", killed after " << killAfterMs
                                 << " ms, seed " << seed << ": after " << saved
                                 << " recorded saves draws.csv holds neither the history before "
                                    "nor after the next save";
    if (after) ++killedWithASaveHalfRecorded;
    savesSeen += saved + (after ? 1 : 0);
    history = std::move(now);
  }
  std::printf(
      "save under faults: %d kills survived, %d saves stored, %d kills between the new "
      "draws.csv and its change-log line\n",
      roundsKilled, savesSeen, killedWithASaveHalfRecorded);
  EXPECT_GT(savesSeen, 0) << "no kill came late enough for a save: the test proved nothing";
}

}  // namespace
}  // namespace corvania
