// SPDX-License-Identifier: GPL-3.0-or-later
// An edit of draws.csv, tickets.csv or prizes.csv made by another program while a save runs is
// never lost, and a window says what happened. The disk is made slow at the worst moment: the
// script tool saves through the windows while the fault shim holds every flush of the data folder
// until the test lets it go; while the save's new file is being flushed the test edits draws.csv,
// as an editor does (a new file renamed over it) or in place. Afterwards draws.csv must be
// the user's version, byte for byte; the save's line must be followed by one that says it
// was not saved and by the line of the change taken in; the history before must be the
// newest backup; nothing may be left beside draws.csv; and the window must say that the
// draw was not saved because draws.csv was changed meanwhile. On a file system that cannot
// exchange two names, and on one without hard links as well, the same must hold.
//
//   CORVANIA_RACE_ROUNDS=N   edits during a save for each kind of file system (default 100)
//   CORVANIA_RACE_SEED=N     the seed of the edits (default: the same for 100 rounds, a new
//                            one for more)

#include <stdio.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "screens/tickets/ticket_files.h"
#include "tests/fault_runs.h"

namespace corvania {
namespace {

using namespace testing_support;

constexpr DrawRecord kFirstCorrection{6, 9, 18, 20, 27, 48, 24};   // draw 822, saved first
constexpr DrawRecord kSecondCorrection{2, 9, 18, 20, 27, 47, 24};  // then saved in every round

std::vector<std::string> LogLines(const QString& path) {
  std::vector<std::string> lines;
  for (const QByteArray& line : FileBytes(path).split('\n')) {
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  }
  return lines;
}

std::string Note(const std::string& line) { return line.substr(line.rfind(',') + 1); }

struct FileSystem {
  const char* name;
  bool exchange;
  bool links;
};

// A kept file the race is run on: the script that saves it again and again, the edit made
// during each save, and what the tool says each time the edit wins.
struct RacedFile {
  const char* name;
  // The script: a first save that makes the file, then `rounds` saves that each meet an edit.
  std::function<std::string(const QString& runtime, int rounds)> script;
  // Another program's version of `before`.
  std::function<QByteArray(const QByteArray& before, std::mt19937_64& random)> edit;
  const char* said;  // what the tool prints once per round
};

std::string WriteText(const QString& path, const std::string& text) {
  EXPECT_TRUE(WriteFileBytes(path, QByteArray::fromStdString(text)));
  return path.toStdString();
}

std::vector<RacedFile> RacedFiles() {
  return {
      {"draws.csv",
       [](const QString&, int rounds) {
         const std::vector<DrawRecord> builtin = BuiltinArchive();
         std::string script =
             "button 1006\nbutton 1020\n" + ChangeNumbers(builtin[822], kFirstCorrection) +
             "button 1000\nbutton 1020\n" + ChangeNumbers(kFirstCorrection, kSecondCorrection);
         for (int round = 0; round < rounds; ++round) script += "button 1000\ndialogtext\nok\n";
         return script;
       },
       [](const QByteArray& before, std::mt19937_64& random) {
         auto parsed = ParseSavedDrawsCsv(before.toStdString());
         EXPECT_TRUE(std::holds_alternative<std::vector<DrawRecord>>(parsed));
         std::vector<DrawRecord> archive = std::get<std::vector<DrawRecord>>(parsed);
         archive[700] = RandomDraw(random);
         return QByteArray::fromStdString(FormatDrawsCsv(archive));
       },
       "text: The draw was not saved."},
      {"tickets.csv",
       [](const QString& runtime, int rounds) {
         // Each save keeps one line of its own: never the lines the file holds after an edit.
         std::string script;
         for (int round = 0; round <= rounds; ++round) {
           TicketLine line;
           line.numbers = {1,
                           2,
                           3,
                           4,
                           static_cast<std::uint8_t>(5 + round % 2),
                           static_cast<std::uint8_t>(10 + round % 30)};
           line.firstDraw = 800;
           line.price = 100;
           const std::string file = WriteText(runtime + "/keep-" + QString::number(round) + ".csv",
                                              FormatTicketsCsv(std::vector<TicketLine>{line}));
           script += "keeptickets " + file + "\n";
         }
         return script;
       },
       [](const QByteArray&, std::mt19937_64& random) {
         std::vector<TicketLine> lines(2);
         for (TicketLine& line : lines) {
           const DrawRecord draw = RandomDraw(random);
           std::copy(draw.begin(), draw.begin() + 6, line.numbers.begin());
           line.firstDraw = 700;
           line.label = "edited";
         }
         return QByteArray::fromStdString(FormatTicketsCsv(lines));
       },
       "kept: took in a change: "},
      {"prizes.csv",
       [](const QString& runtime, int rounds) {
         // Each save sets a prize of its own for a 3: never the table after an edit.
         std::string script;
         for (int round = 0; round <= rounds; ++round) {
           PrizeTable table;
           table.prizes.back() = Cents{100 * (round % 50 + 1)};
           script += "keeptickets " +
                     WriteText(runtime + "/prizes-" + QString::number(round) + ".csv",
                               FormatPrizesCsv(table)) +
                     "\n";
         }
         return script;
       },
       [](const QByteArray&, std::mt19937_64& random) {
         PrizeTable table;
         table.prizes.front() = static_cast<Cents>(1 + random() % 100000000);
         return QByteArray::fromStdString(FormatPrizesCsv(table));
       },
       "kept: took in a change: "},
  };
}

TEST(SaveRace, AnEditDuringASaveIsKeptAndSaidInAWindow) {
  // The test command's run takes the same seed at every run; a longer one draws a new one.
  constexpr int kTestCommandRounds = 100;
  const int rounds = static_cast<int>(EnvNumber("CORVANIA_RACE_ROUNDS", kTestCommandRounds));
  const std::uint64_t seed = EnvNumber(
      "CORVANIA_RACE_SEED", rounds > kTestCommandRounds ? std::random_device{}() : 19870501);
  std::printf("save race: seed %llu, %d rounds each\n", static_cast<unsigned long long>(seed),
              rounds);
  std::mt19937_64 random(seed);
  const FileSystem systems[] = {
      {"a file system that exchanges two names", true, true},
      {"one that cannot exchange", false, true},
      {"one that can neither exchange nor link", false, false},
  };
  for (const RacedFile& raced : RacedFiles()) {
    for (const FileSystem& system : systems) {
      SCOPED_TRACE(std::string(raced.name) + " on " + system.name);
      PrivateHome home;
      HeldDisk disk(home.RuntimeDir());
      QProcessEnvironment env = ShimEnvironment(home);
      disk.AddTo(env);
      if (!system.exchange) env.insert("CORVANIA_SHIM_NO_EXCHANGE", "1");
      if (!system.links) env.insert("CORVANIA_SHIM_NO_LINKS", "1");
      const QString folder = home.ProgramDataDir();
      const QString file = folder + "/" + raced.name;
      const QString log = folder + "/changes.csv";
      const QString stem = QString(raced.name).section('.', 0, 0);
      const QString scriptFile = QString::fromStdString(
          WriteText(home.RuntimeDir() + "/race.txt", raced.script(home.RuntimeDir(), rounds)));

      QProcess tool;
      tool.setProcessEnvironment(env);
      tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {scriptFile});
      ASSERT_TRUE(tool.waitForStarted());
      const auto running = [&] { return !tool.waitForFinished(0); };

      // Checks the round that ended: the user's edit is the file, the log says what happened,
      // the version before it is the newest backup, nothing is left beside the file.
      QByteArray edit, before;
      QString flushing;
      std::size_t logBefore = 0;
      const auto checkRound = [&](int round) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed);
        ASSERT_EQ(FileBytes(file), edit) << "the edit made during the save was lost";
        const std::vector<std::string> lines = LogLines(log);
        ASSERT_EQ(lines.size(), logBefore + 3);
        EXPECT_TRUE(Note(lines[logBefore]).starts_with("saved")) << lines[logBefore];
        EXPECT_EQ(lines[logBefore + 1].substr(20, 16), lines[logBefore].substr(20, 16));
        EXPECT_EQ(Note(lines[logBefore + 1]), "not saved: " + std::string(raced.name) +
                                                  " was changed outside the program during the "
                                                  "save");
        EXPECT_TRUE(Note(lines[logBefore + 2]).starts_with("taken in: ")) << lines[logBefore + 2];
        const QStringList backups =
            QDir(folder + "/backups").entryList({stem + "-*.csv"}, QDir::Files);
        EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [&](const QString& name) {
          return FileBytes(folder + "/backups/" + name) == before;
        })) << "the version before the edit is not kept as a backup";
        QStringList left =
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeAll(flushing);  // the next save's new file, named where it cannot be unnamed
        EXPECT_EQ(left.join(QChar(32)).toStdString(),
                  "backups changes.csv " + std::string(raced.name));
      };

      int round = -1;  // the first save meets no edit
      while (const std::optional<std::string> flushed = disk.NextFlush(running)) {
        // The moment is the flush of the save's new file, unnamed or under its temporary
        // name; the flushes of the backup, the change log and the folders only go on.
        const QString name = QFileInfo(QString::fromStdString(*flushed)).fileName();
        if (flushed->find("/backups/") != std::string::npos ||
            !(name.startsWith('#') || name.startsWith(QString(raced.name) + ".saving-"))) {
          disk.Go();
          continue;
        }
        flushing = name;
        if (round >= 1) checkRound(round);
        if (::testing::Test::HasFatalFailure()) break;
        ++round;
        if (round >= 1) {
          before = FileBytes(file);
          logBefore = LogLines(log).size();
          edit = raced.edit(before, random);
          if (round % 2 == 0) {
            ASSERT_TRUE(WriteFileBytes(file + ".editor", edit));
            ASSERT_EQ(::rename(QFile::encodeName(file + ".editor"), QFile::encodeName(file)), 0);
          } else {
            ASSERT_TRUE(WriteFileBytes(file, edit));
          }
        }
        disk.Go();
      }
      if (!::testing::Test::HasFatalFailure()) {
        ASSERT_TRUE(tool.state() == QProcess::NotRunning || tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        flushing.clear();
        if (round >= 1) checkRound(round);
        ASSERT_EQ(round, rounds);
        const std::string out = tool.readAllStandardOutput().toStdString();
        std::size_t windows = 0;
        for (std::size_t at = 0; (at = out.find(raced.said, at)) != out.npos; ++at) ++windows;
        EXPECT_EQ(windows, static_cast<std::size_t>(rounds)) << out;
        EXPECT_NE(out.find("was changed outside the program while the program was saving it"),
                  std::string::npos)
            << out;
      } else {
        tool.kill();
        tool.waitForFinished();
        return;
      }
    }
  }
}

}  // namespace
}  // namespace corvania
