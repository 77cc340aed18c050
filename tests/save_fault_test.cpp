// SPDX-License-Identifier: GPL-3.0-or-later
// Saving under kills: the script tool runs the program's windows through saves (Enter New
// or Change Old Data), imports (Import Draws…, a large one), restores (Restore Earlier
// History…), saves of the ticket store (tickets.csv and prizes.csv), restores of their
// backups and a mix of them, and is killed with SIGKILL: at a chosen byte of all it writes to
// the data folder, just before a chosen call that changes the folder, or at a chosen moment
// (the fault shim). Then the program is started
// once more, as a user would, and the change log must say exactly what happened: every operation's
// lines are there whole, each either done (draws.csv holds its changes) or followed by lines saying
// it did not complete; a line cut short is followed by one saying so; draws.csv loads and holds
// exactly the history the done operations make, and tickets.csv and prizes.csv the
// versions the done saves of them made; no file of a save is left; every backup
// is whole and no more than twenty are kept; and when the start added to the log, its
// window said so. The next round starts on what survived.
//
//   CORVANIA_SAVE_KILLS=N   kills of each kind of round (default 3)
//   CORVANIA_SAVE_KINDS=K,K the kinds of round to run (saves, import, restores, tickets,
//                           ticket restores, mix; default all)
//   CORVANIA_SAVE_SEED=N    the seed of the records, the imports and the kills (default: the
//                           same for the default run, a new one for a longer one)

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "history/calendar.h"
#include "history/csv_text.h"
#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "screens/tickets/ticket_files.h"
#include "shell/core/save_plan.h"
#include "shell/userdata/user_data.h"
#include "tests/fault_runs.h"

namespace corvania {
namespace {

using namespace testing_support;
using Archive = std::vector<DrawRecord>;

constexpr char kNotCompleted[] = "not completed";
constexpr char kCutShort[] = "cut short: ";

// One thing a round does through the windows, and what it changes.
struct Operation {
  enum class Kind { Save, Import, Restore, Tickets } kind;
  std::string script;
  DrawRecord record{};           // Save: the newest draw's new numbers
  std::map<int, DrawRecord> to;  // Import: the draws of the file
  std::string file;              // Tickets: tickets.csv or prizes.csv
  std::string bytes;             // Tickets: its new version
};

// The versions of tickets.csv and prizes.csv: empty for none.
using TicketFiles = std::map<std::string, std::string>;

// A version of a file of the ticket store (one that parses) or of draws.csv.
bool Whole(const QString& name, const QByteArray& bytes) {
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (name.startsWith("tickets"))
    return std::holds_alternative<std::vector<TicketLine>>(ParseTicketsCsv(text));
  if (name.startsWith("prizes")) return std::holds_alternative<PrizeTable>(ParsePrizesCsv(text));
  return std::holds_alternative<std::vector<DrawRecord>>(ParseSavedDrawsCsv(text));
}

std::optional<Archive> Parse(const QByteArray& bytes) {
  auto parsed = ParseSavedDrawsCsv(std::string_view(bytes.constData(), bytes.size()));
  if (std::holds_alternative<CsvError>(parsed)) return std::nullopt;
  return std::get<Archive>(std::move(parsed));
}

struct LogLine {
  std::string text;
  std::vector<std::string> fields;  // 17 of them, or the line is no whole line
  bool Whole() const { return fields.size() == 17; }
  const std::string& Note() const { return fields.back(); }
  std::string Change() const {  // the draw and its numbers: what a line about it repeats
    std::string change;
    for (std::size_t i = 1; i < 16; ++i) change += fields[i] + ",";
    return change;
  }
};

std::vector<LogLine> LogFrom(const QString& path, qint64 from) {
  QFile file(path);
  std::vector<LogLine> lines;
  if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) return lines;
  for (const QByteArray& text : file.readAll().split('\n')) {
    if (text.isEmpty() || text.startsWith("time,draw,")) continue;  // the header
    LogLine line{text.toStdString(), {}};
    if (!SplitCsvLine(line.text, line.fields).empty()) line.fields.clear();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string NumbersField(const DrawRecord& record) {
  std::string text;
  for (const std::uint8_t n : record) text += std::to_string(n) + ",";
  return text;
}

// The lines an operation writes on `before`, but their times and notes: "draw,old...,new...,".
std::vector<std::string> ExpectedChanges(const Operation& op, const Archive& before) {
  std::vector<std::string> changes;
  const auto add = [&](int draw, const DrawRecord& from, const DrawRecord& to) {
    changes.push_back(std::to_string(draw) + "," + NumbersField(from) + NumbersField(to));
  };
  if (op.kind == Operation::Kind::Save) {
    add(static_cast<int>(before.size()) - 1, before.back(), op.record);
  } else if (op.kind == Operation::Kind::Import) {
    for (const auto& [draw, record] : op.to) {
      const auto at = static_cast<std::size_t>(draw);
      if (at >= before.size()) {
        add(draw, DrawRecord{}, record);
      } else if (before[at] != record) {
        add(draw, before[at], record);
      }
    }
  }
  return changes;
}

class SaveUnderKills {
 public:
  SaveUnderKills(std::mt19937_64& random, std::uint64_t seed) : random_(random), seed_(seed) {}

  // Rounds of `kind` until `kills` of them were ended by a kill; each checked.
  void Run(const char* kind, int kills) {
    kind_ = kind;
    history_ = BuiltinArchive();
    tickets_.clear();
    if (kind_ == "restores" || kind_ == "ticket restores") Prepare();
    int killed = 0;
    for (round_ = 0; killed < kills && round_ < 4 * kills + 2; ++round_) {
      if (OneRound()) ++killed;
      if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf(
        "save under kills, %s: %d kills in %d rounds, %d operations done, %d not completed, "
        "%d lines cut short\n",
        kind, killed, round_, done_, notDone_, cut_);
    EXPECT_EQ(killed, kills) << "too few rounds ended by a kill";
  }

 private:
  QString Folder() const { return home_.ProgramDataDir(); }
  QString Log() const { return Folder() + "/changes.csv"; }

  QString WriteScript(const std::string& name, const std::string& script) const {
    const QString path = home_.RuntimeDir() + "/" + QString::fromStdString(name);
    EXPECT_TRUE(WriteFileBytes(path, QByteArray::fromStdString(script)));
    return path;
  }

  // A run of the tool to its end, or to the kill `kill` sets in its environment.
  std::string RunTool(const QString& script, const std::map<QString, QString>& kill,
                      std::string* errors = nullptr) const {
    QProcessEnvironment env = ShimEnvironment(home_);
    for (const auto& [name, value] : kill) env.insert(name, value);
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {script});
    EXPECT_TRUE(tool.waitForStarted());
    if (const auto at = kill.find("after-ms"); at != kill.end()) {
      if (!tool.waitForFinished(at->second.toInt())) tool.kill();
    }
    if (!tool.waitForFinished(300000)) tool.kill();
    tool.waitForFinished();
    if (errors != nullptr) *errors = tool.readAllStandardError().toStdString();
    return tool.readAllStandardOutput().toStdString();
  }

  // Saves for the restores to choose from: of draws.csv, or of the ticket store alone (so
  // that its backups are the ones listed).
  void Prepare() {
    std::string script;
    for (int save = 0; save < 4; ++save) {
      script += kind_ == "restores" ? SaveOperation(history_).script
                                    : TicketsOperation(tickets_, save).script;
    }
    RunTool(WriteScript("prepare.txt", script), {});
    if (kind_ == "restores") history_ = *Parse(FileBytes(Folder() + "/draws.csv"));
    for (auto& [file, bytes] : tickets_) {
      bytes = FileBytes(Folder() + "/" + QString::fromStdString(file)).toStdString();
    }
  }

  Operation SaveOperation(Archive& planned) {
    Operation op{Operation::Kind::Save, {}, RandomDraw(random_), {}, {}, {}};
    while (op.record == planned.back()) op.record = RandomDraw(random_);
    op.script = SaveScript(planned.back(), op.record);
    planned.back() = op.record;
    return op;
  }

  // An import of `corrections` draws of the history with other numbers, and `appended`
  // new draws after it.
  Operation ImportOperation(Archive& planned, int corrections, int appended, int number) {
    Operation op{Operation::Kind::Import, {}, {}, {}, {}, {}};
    for (int i = 0; i < corrections; ++i) {
      const int draw = static_cast<int>(random_() % planned.size());
      DrawRecord record = RandomDraw(random_);
      while (record == planned[static_cast<std::size_t>(draw)]) record = RandomDraw(random_);
      op.to[draw] = record;
    }
    const int first = static_cast<int>(planned.size());
    for (int draw = first; draw < first + appended && draw < kMaxTotalDraws; ++draw) {
      op.to[draw] = RandomDraw(random_);
    }
    std::string text = "date,n1,n2,n3,n4,n5,n6,bonus\n";
    for (const auto& [draw, record] : op.to) {
      text += IsoDateText(DateOfDraw(draw));
      for (const std::uint8_t n : record) text += "," + std::to_string(n);
      text += "\n";
      if (static_cast<std::size_t>(draw) < planned.size()) {
        planned[static_cast<std::size_t>(draw)] = record;
      } else {
        planned.push_back(record);
      }
    }
    const QString file = WriteScript("import-" + std::to_string(number) + ".csv", text);
    op.script = "command 202\nimportfile " + file.toStdString() + "\npress Import\nok\n";
    return op;
  }

  // A save of tickets.csv (a few random lines) or of prizes.csv (a random prize table), as
  // the ticket screens save them: never the version the file holds already.
  Operation TicketsOperation(TicketFiles& planned, int number) {
    Operation op{Operation::Kind::Tickets, {}, {}, {}, {}, {}};
    op.file = random_() % 3 == 0 ? "prizes.csv" : "tickets.csv";
    do {
      if (op.file == "prizes.csv") {
        PrizeTable table;
        for (auto& prize : table.prizes) {
          if (random_() % 4 != 0) prize = static_cast<Cents>(random_() % 100000000);
        }
        op.bytes = FormatPrizesCsv(table);
      } else {
        std::vector<TicketLine> lines(1 + random_() % 40);
        for (TicketLine& line : lines) {
          const DrawRecord draw = RandomDraw(random_);
          std::copy(draw.begin(), draw.begin() + 6, line.numbers.begin());
          line.firstDraw = static_cast<int>(random_() % 823);
          line.price = static_cast<Cents>(random_() % 1000);
        }
        op.bytes = FormatTicketsCsv(lines);
      }
    } while (op.bytes == planned[op.file]);
    planned[op.file] = op.bytes;
    const QString file = WriteScript("tickets-" + std::to_string(number) + ".csv", op.bytes);
    op.script = "keeptickets " + file.toStdString() + "\n";
    return op;
  }

  Operation RestoreOperation() {
    Operation op{Operation::Kind::Restore, "command 201\n", {}, {}, {}, {}};
    for (std::uint64_t down = random_() % 5; down > 0; --down) op.script += "key Down\n";
    op.script += "press Restore\nok\n";
    return op;
  }

  std::vector<Operation> PlanRound() {
    std::vector<Operation> ops;
    Archive planned = history_;
    TicketFiles plannedTickets = tickets_;
    if (kind_ == "saves") {
      for (int i = 0; i < 3; ++i) ops.push_back(SaveOperation(planned));
    } else if (kind_ == "import") {
      // The first import makes the history large; then thousands of corrections, at times
      // twenty thousand.
      const int corrections = round_ == 0 ? 0 : (round_ % 5 == 0 ? 20000 : 5000);
      ops.push_back(ImportOperation(planned, corrections, round_ == 0 ? 29000 : 1, 0));
    } else if (kind_ == "restores" || kind_ == "ticket restores") {
      for (int i = 0; i < 2; ++i) ops.push_back(RestoreOperation());
    } else if (kind_ == "tickets") {
      for (int i = 0; i < 3; ++i) ops.push_back(TicketsOperation(plannedTickets, i));
    } else {
      // Saves, imports and saves of tickets in any order; a restore, which makes an earlier
      // version the plan cannot know, only last.
      for (int i = 0; i < 3; ++i) {
        switch (random_() % 3) {
          case 0: ops.push_back(SaveOperation(planned)); break;
          case 1: ops.push_back(ImportOperation(planned, 100, 2, i)); break;
          default: ops.push_back(TicketsOperation(plannedTickets, i)); break;
        }
      }
      if (random_() % 2 == 0) ops.push_back(RestoreOperation());
    }
    return ops;
  }

  // How the round's run ends: at a byte, before a call, at a moment, each chosen within
  // what the last whole run of this kind wrote and took. The change log's bytes are few
  // beside the histories', so a third of the kills fall among them alone.
  std::map<QString, QString> ChooseKill() {
    const auto within = [&](long long most) {
      return QString::number(1 + random_() % static_cast<std::uint64_t>(std::max(most, 1LL)));
    };
    switch (random_() % 6) {
      case 0:
      case 1: return {{"CORVANIA_SHIM_KILL_AT_BYTE", within(bytes_)}};
      case 2:
      case 3:
        return {{"CORVANIA_SHIM_KILL_AT_BYTE", within(logBytes_)},
                {"CORVANIA_SHIM_KILL_IN", "/changes.csv"}};
      case 4: return {{"CORVANIA_SHIM_KILL_AT_CALL", within(calls_)}};
      default: return {{"after-ms", within(ms_)}};
    }
  }

  // A round: its operations run and ended by a kill (or not), the next start, the check.
  // True when a kill ended it.
  bool OneRound() {
    SCOPED_TRACE(testing::Message() << kind_ << " round " << round_ << ", seed " << seed_);
    const std::vector<Operation> ops = PlanRound();
    std::string script;
    for (const Operation& op : ops) script += op.script + "state\n";
    const QString scriptFile = WriteScript("round.txt", script);
    const qint64 logBefore = QFileInfo(Log()).size();
    // The versions each backup holds, for the restores to be checked against.
    std::map<std::string, QByteArray> backups;
    for (const QString& name : QDir(Folder() + "/backups").entryList({"*Z.csv"})) {
      backups[name.toStdString()] = FileBytes(Folder() + "/backups/" + name);
    }

    std::map<QString, QString> kill = ChooseKill();
    std::string killedBy;
    for (const auto& [name, value] : kill) killedBy += (name + "=" + value + " ").toStdString();
    SCOPED_TRACE(killedBy);
    const QString counts = home_.RuntimeDir() + "/counts.txt";
    QFile::remove(counts);
    kill["CORVANIA_SHIM_COUNT_FILE"] = counts;
    kill["CORVANIA_SHIM_COUNT_IN"] = "/changes.csv";
    const auto started = std::chrono::steady_clock::now();
    std::string errors;
    const std::string out = RunTool(scriptFile, kill, &errors);
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - started)
                             .count();
    QFile countFile(counts);
    const bool killed = !countFile.open(QIODevice::ReadOnly);
    if (!killed) {
      const QList<QByteArray> numbers = countFile.readAll().trimmed().split(' ');
      bytes_ = numbers.value(0).toLongLong();
      calls_ = numbers.value(1).toLongLong();
      logBytes_ = numbers.value(2).toLongLong();
      ms_ = ms;
    }
    EXPECT_EQ(out.find("check FAILED"), std::string::npos) << out;
    std::size_t finished = 0;  // the operations the run got through
    for (std::size_t at = 0; (at = out.find("WindowState=", at)) != std::string::npos; ++at) {
      ++finished;
    }

    // The next start.
    const qint64 logAfterRun = QFileInfo(Log()).size();
    const std::string started2 =
        RunTool(WriteScript("start.txt", "try dialogtext\ntry ok\ncheck\n"), {});
    EXPECT_NE(started2.find("check ok"), std::string::npos) << started2;
    SCOPED_TRACE(errors);
    Check(ops, backups, logBefore, logAfterRun, finished, killed, started2);
    return killed;
  }

  void Check(const std::vector<Operation>& ops, std::map<std::string, QByteArray> backups,
             qint64 logBefore, qint64 logAfterRun, std::size_t finished, bool killed,
             const std::string& window) {
    const std::optional<Archive> onDisk = QFile::exists(Folder() + "/draws.csv")
                                              ? Parse(FileBytes(Folder() + "/draws.csv"))
                                              : std::optional<Archive>(BuiltinArchive());
    ASSERT_TRUE(onDisk) << "draws.csv does not load";
    const std::vector<LogLine> lines = LogFrom(Log(), logBefore);
    Archive state = history_;
    TicketFiles tickets = tickets_;
    std::size_t at = 0, op = 0;
    bool anyNotDone = false;
    const auto cutShort = [&](std::size_t i) {
      return i < lines.size() && lines[i].Whole() && lines[i].Note().starts_with(kCutShort);
    };
    // A line a kill cut short, which the next line says (cut inside its note, it may still
    // have all its fields).
    const auto torn = [&](std::size_t i) { return !lines[i].Whole() || cutShort(i + 1); };
    while (at < lines.size()) {
      if (torn(at)) {
        ASSERT_TRUE(cutShort(at + 1)) << "a line cut short and not said: " << lines[at].text;
        ++cut_;
        at += 2;
        anyNotDone = true;  // the kill stopped the run in that line
        continue;
      }
      ASSERT_LT(op, ops.size()) << "a line of no operation: " << lines[at].text;
      ASSERT_FALSE(anyNotDone) << "a line after an operation that did not complete";
      const Operation& operation = ops[op++];
      // The operation's lines, as many as were written whole.
      std::vector<std::string> expected;
      std::string restoredFrom;
      if (operation.kind == Operation::Kind::Restore) {
        const std::string& note = lines[at].Note();
        ASSERT_TRUE(note.starts_with("restored backups/")) << lines[at].text;
        restoredFrom = note.substr(17, note.rfind(" (") - 17);
        if (!backups.contains(restoredFrom)) {
          backups[restoredFrom] =
              FileBytes(Folder() + "/backups/" + QString::fromStdString(restoredFrom));
        }
        ASSERT_TRUE(Whole(QString::fromStdString(restoredFrom), backups[restoredFrom]))
            << "a restore of no backup: " << lines[at].text;
        expected.push_back(lines[at].Change());
      } else if (operation.kind == Operation::Kind::Tickets) {
        const std::string line =
            "saved " + operation.file + " (version " + VersionMark(operation.bytes) + "): ";
        ASSERT_TRUE(torn(at) || lines[at].Note().starts_with(line))
            << "expected " << line << ": " << lines[at].text;
        expected.push_back(lines[at].Change());
      } else {
        expected = ExpectedChanges(operation, state);
      }
      std::size_t written = 0;
      while (written < expected.size() && at + written < lines.size() && !torn(at + written) &&
             !lines[at + written].Note().starts_with(kNotCompleted) &&
             !lines[at + written].Note().starts_with(kCutShort)) {
        ASSERT_EQ(lines[at + written].Change(), expected[written])
            << "line " << written << " of operation " << op;
        ++written;
      }
      at += written;
      if (at < lines.size() && torn(at)) {
        ++cut_;
        at += 2;
      }
      // Done, or followed by a line saying so for each of its lines written.
      std::size_t said = 0;
      while (at < lines.size() && lines[at].Whole() &&
             lines[at].Note().starts_with(kNotCompleted)) {
        ASSERT_LT(said, written) << "more lines not completed than were written";
        ASSERT_EQ(lines[at].Change(), expected[said]) << "said of another line: " << lines[at].text;
        ++said;
        ++at;
      }
      if (said > 0 || written < expected.size()) {
        ASSERT_EQ(said, written) << "operation " << op << ": " << written << " lines written, "
                                 << said << " said not completed";
        anyNotDone = true;
        ++notDone_;
        continue;
      }
      ++done_;
      if (operation.kind == Operation::Kind::Restore) {
        const QByteArray& restored = backups[restoredFrom];
        if (restoredFrom.starts_with("draws-")) {
          state = *Parse(restored);
        } else {
          tickets[restoredFrom.substr(0, restoredFrom.find('-')) + ".csv"] = restored.toStdString();
        }
      } else if (operation.kind == Operation::Kind::Tickets) {
        tickets[operation.file] = operation.bytes;
      } else {
        for (const std::string& change : expected) {
          const int draw = std::stoi(change.substr(0, change.find(',')));
          const DrawRecord record =
              operation.kind == Operation::Kind::Save ? operation.record : operation.to.at(draw);
          if (static_cast<std::size_t>(draw) < state.size()) {
            state[static_cast<std::size_t>(draw)] = record;
          } else {
            state.push_back(record);
          }
        }
      }
    }
    ASSERT_TRUE(*onDisk == state) << "draws.csv does not hold the history after the " << done_
                                  << " operations changes.csv records as done";
    for (const auto& [file, bytes] : tickets) {
      EXPECT_EQ(FileBytes(Folder() + "/" + QString::fromStdString(file)).toStdString(), bytes)
          << file << " does not hold the version of the last save changes.csv records as done";
    }
    EXPECT_LE(op, finished + (killed ? 1 : 0)) << "lines of an operation the run never reached";
    if (!killed) {
      EXPECT_EQ(op, ops.size());
    }
    // What the start added to the log, its window said.
    if (QFileInfo(Log()).size() > logAfterRun) {
      EXPECT_NE(window.find("The program stopped"), std::string::npos) << window;
    }
    if (window.find("was not saved") != std::string::npos ||
        window.find("did not happen") != std::string::npos) {
      EXPECT_TRUE(killed && finished < ops.size()) << window;
    }
    const QStringList left =
        QDir(Folder()).entryList(
            {"draws.csv.*", "draws-*", "changes-*", "changes.csv.*", "tickets.csv.*", "tickets-*",
             "prizes.csv.*", "prizes-*", "seen.txt.*"},
            QDir::AllEntries | QDir::Hidden | QDir::System) +
        QDir(Folder() + "/backups").entryList({"index.csv.*"}, QDir::AllEntries | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    for (const char* stem : {"draws", "tickets", "prizes"}) {
      const QStringList kept = QDir(Folder() + "/backups").entryList({QString(stem) + "-*.csv"});
      EXPECT_LE(kept.size(), kBackupsKept) << stem;
      for (const QString& name : kept) {
        EXPECT_TRUE(Whole(name, FileBytes(Folder() + "/backups/" + name)))
            << "a backup cut short: " << name.toStdString();
      }
    }
    history_ = state;
    tickets_ = tickets;
  }

  std::mt19937_64& random_;
  std::uint64_t seed_;
  PrivateHome home_;
  std::string kind_;
  int round_ = 0;
  Archive history_;
  TicketFiles tickets_;  // the versions of the ticket store's files the done saves made
  long long bytes_ = 200000, calls_ = 200, ms_ = 1500, logBytes_ = 300;
  int done_ = 0, notDone_ = 0, cut_ = 0;
};

// The test command's run takes the same seed at every run (the moments of the kills by time
// still vary with the machine); a longer run, made to find more, draws a new one.
constexpr int kTestCommandKills = 3;
constexpr std::uint64_t kTestCommandSeed = 19870501;

TEST(SaveUnderKills, TheChangeLogSaysExactlyWhatHappenedAfterAKillAtAnyByte) {
  const int kills = static_cast<int>(EnvNumber("CORVANIA_SAVE_KILLS", kTestCommandKills));
  const std::uint64_t seed = EnvNumber(
      "CORVANIA_SAVE_SEED", kills > kTestCommandKills ? std::random_device{}() : kTestCommandSeed);
  std::printf(
      "save under kills: seed %llu, %d kills of each kind (repeat with "
      "CORVANIA_SAVE_SEED=%llu)\n",
      static_cast<unsigned long long>(seed), kills, static_cast<unsigned long long>(seed));
  std::mt19937_64 random(seed);
  const QString only = qEnvironmentVariable("CORVANIA_SAVE_KINDS");
  for (const char* kind : {"saves", "import", "restores", "tickets", "ticket restores", "mix"}) {
    if (!only.isEmpty() && !only.split(',').contains(QString::fromUtf8(kind))) continue;
    SaveUnderKills(random, seed).Run(kind, kills);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A run of the script tool in `home` with the shim set by `shim`, to its end or its kill: what
// it printed.
std::string RunScript(const PrivateHome& home, const std::string& text,
                      const std::map<QString, QString>& shim) {
  const QString path = home.RuntimeDir() + "/script.txt";
  EXPECT_TRUE(WriteFileBytes(path, QByteArray::fromStdString(text)));
  QProcessEnvironment env = ShimEnvironment(home);
  for (const auto& [name, value] : shim) env.insert(name, value);
  QProcess tool;
  tool.setProcessEnvironment(env);
  tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {path});
  EXPECT_TRUE(tool.waitForFinished(60000));
  return tool.readAllStandardOutput().toStdString();
}

// seen.txt is replaced whole, without backup or line: a kill before any call of that replace
// leaves the old marker or the new one, and the next start leaves no file of the replace.
TEST(SaveUnderKills, AKillDuringAReplaceOfSeenTxtLeavesNoFileOfIt) {
  const QByteArray tickets = QByteArray::fromStdString(std::string(kTicketsCsvHeader)) +
                             "\n3,9,17,22,35,41,1997-02-28,,every draw,1.00,mine\n";
  // Leaving My Tickets marks its draws seen.
  const auto look = [&](const PrivateHome& home, const std::map<QString, QString>& shim) {
    ASSERT_TRUE(QDir().mkpath(home.ProgramDataDir()));
    ASSERT_TRUE(WriteFileBytes(home.ProgramDataDir() + "/tickets.csv", tickets));
    RunScript(home, "command 134\nkey Escape\nwait 50\n", shim);
  };
  long long calls = 0;
  {
    const PrivateHome home;
    const QString count = home.RuntimeDir() + "/count.txt";
    look(home, {{"CORVANIA_SHIM_COUNT_FILE", count}});
    calls = QString::fromUtf8(FileBytes(count)).section(' ', 1, 1).toLongLong();
    ASSERT_GT(calls, 0);
    ASSERT_TRUE(QFile::exists(home.ProgramDataDir() + "/seen.txt"));
  }
  for (long long call = 1; call <= calls; ++call) {
    SCOPED_TRACE("killed at call " + std::to_string(call));
    const PrivateHome home;
    look(home, {{"CORVANIA_SHIM_KILL_AT_CALL", QString::number(call)}});
    RunScript(home, "", {});
    const QStringList left =
        QDir(home.ProgramDataDir()).entryList({"*.saving-*"}, QDir::AllEntries | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    EXPECT_EQ(FileBytes(home.ProgramDataDir() + "/tickets.csv"), tickets);
  }
}

// A restore of a backup of tickets.csv killed before each of its calls: at the next start
// tickets.csv holds the version before or the one restored, and changes.csv says which, as
// the window does; nothing of the restore is left beside it. (The rounds of kills above
// reach the moments between the restore's line and its exchange only now and then.)
TEST(SaveUnderKills, ARestoreOfTicketsCsvKilledAtEachCallIsSaidExactly) {
  const PrivateHome home;
  const QString folder = home.ProgramDataDir();
  const QString prepared = home.RuntimeDir() + "/prepared";
  std::vector<QByteArray> versions;
  std::string script;
  for (int v = 0; v < 3; ++v) {
    TicketLine line;
    line.numbers = {1, 2, 3, 4, 5, static_cast<std::uint8_t>(10 + v)};
    line.firstDraw = 800;
    versions.push_back(QByteArray::fromStdString(FormatTicketsCsv(std::vector<TicketLine>{line})));
    const QString file = home.RuntimeDir() + "/tickets-" + QString::number(v) + ".csv";
    ASSERT_TRUE(WriteFileBytes(file, versions.back()));
    script += "keeptickets " + file.toStdString() + "\n";
  }
  RunScript(home, script, {});
  ASSERT_EQ(FileBytes(folder + "/tickets.csv"), versions[2]);
  ASSERT_EQ(QProcess::execute("cp", {"-a", folder, prepared}), 0);
  const qint64 logBefore = QFileInfo(folder + "/changes.csv").size();
  // The newest backup is the second version; the one below it the first.
  const std::string restore = "command 201\nkey Down\npress Restore\nok\n";
  const QString counts = home.RuntimeDir() + "/counts.txt";
  RunScript(home, restore, {{"CORVANIA_SHIM_COUNT_FILE", counts}});
  const QByteArray restored = FileBytes(folder + "/tickets.csv");
  ASSERT_TRUE(restored == versions[0] || restored == versions[1]);
  const long long calls = QString::fromUtf8(FileBytes(counts)).section(' ', 1, 1).toLongLong();
  ASSERT_GT(calls, 4);
  for (long long call = 1; call <= calls; ++call) {
    SCOPED_TRACE("killed before call " + std::to_string(call));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_EQ(QProcess::execute("cp", {"-a", prepared, folder}), 0);
    RunScript(home, restore, {{"CORVANIA_SHIM_KILL_AT_CALL", QString::number(call)}});
    const qint64 logAfterRun = QFileInfo(folder + "/changes.csv").size();
    const std::string window = RunScript(home, "try dialogtext\ntry ok\n", {});
    const QByteArray now = FileBytes(folder + "/tickets.csv");
    std::vector<LogLine> lines = LogFrom(folder + "/changes.csv", logBefore);
    const bool recorded = !lines.empty() && lines.front().Whole() &&
                          lines.front().Note().starts_with("restored backups/tickets-");
    const bool resolved =
        lines.size() > 1 && lines[1].Whole() && lines[1].Note().starts_with(kNotCompleted);
    if (now == restored) {
      EXPECT_TRUE(recorded && !resolved) << "restored, but changes.csv does not say so";
    } else {
      EXPECT_EQ(now, versions[2]);
      EXPECT_EQ(recorded, resolved) << "not restored, but changes.csv says it was";
    }
    if (QFileInfo(folder + "/changes.csv").size() > logAfterRun) {
      EXPECT_NE(window.find("The program stopped"), std::string::npos) << window;
    }
    if (resolved) {
      EXPECT_NE(window.find("the restore of an earlier tickets.csv did not happen"),
                std::string::npos)
          << window;
    }
    const QStringList left =
        QDir(folder).entryList({"tickets.csv.*", "tickets-*"}, QDir::AllEntries | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace corvania
