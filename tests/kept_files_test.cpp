// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the user keeps (draws.csv, tickets.csv, prizes.csv) held to the same promises,
// case by case over the three: an edit behind the program's back, before a save or at the
// moment of its replace, is never lost (a valid one is taken in, another kept whole beside);
// a damaged file at start is said, left as it is, and moved aside by the next save; every
// save keeps the version it replaces, the last twenty of each file, and a restore undoes
// it and can be undone; a save a crash stopped after its line is said and noted at the next
// start; the watch takes a valid edit in and says a damaged one once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "history/draw_store.h"
#include "screens/tickets/ticket_files.h"
#include "shell/app/user_data_watch.h"
#include "shell/userdata/ticket_store.h"
#include "shell/userdata/user_data.h"
#include "tests/process_support.h"
#include "tests/user_data_fixture.h"

namespace corvania {
namespace {

using namespace testing_support;

// A kept file as the tests drive it: version `v` (0, 1, 2, ...) saved through the program,
// what the program holds of it, and a damaged version with its fault.
struct Kept {
  const char* file;
  const char* stem;
  std::function<SaveResult(int v)> save;
  std::function<QByteArray(int v)> bytes;  // version v in the program's own form
  std::function<QByteArray()> held;
  std::function<OutsideChange()> check;  // the watch's look for an outside change
  std::function<std::string(StartupReport&)> start;
  QByteArray damaged;
  const char* fault;
  const char* holds;  // what a version holds, as the program says it: "823 draws"
};

DrawRecord Draw822(int v) { return {1, 2, 3, 4, 5, static_cast<std::uint8_t>(10 + v), 49}; }

std::vector<DrawRecord> DrawsVersion(int v) {
  std::vector<DrawRecord> archive = BuiltinArchive();
  archive[822] = Draw822(v);
  return archive;
}

TicketLine TicketVersion(int v) {
  TicketLine line;
  line.numbers = {1, 2, 3, 4, 5, static_cast<std::uint8_t>(10 + v)};
  line.firstDraw = 800;
  line.price = 100;
  line.label = "mine";
  return line;
}

PrizeTable PrizesVersion(int v) {
  PrizeTable table;
  table.prizes.back() = Cents{100 * (v + 1)};
  return table;
}

SaveResult SaveBook(TicketBook book) {
  return SaveTicketBook(Tickets(), book, QStringLiteral("a test"));
}

std::string LoadedAtStart(StartupReport& report) {
  ::testing::internal::CaptureStderr();
  report.problems = LoadStartupHistory(History()).problems;
  report.problems << LoadTicketBook(Tickets()).problems;
  return ::testing::internal::GetCapturedStderr();
}

QByteArray Damaged(const QByteArray& good, const QByteArray& badLine) { return good + badLine; }

std::vector<Kept> KeptFiles() {
  const QByteArray draws = QByteArray::fromStdString(FormatDrawsCsv(DrawsVersion(0)));
  const QByteArray tickets =
      QByteArray::fromStdString(FormatTicketsCsv(std::vector<TicketLine>{TicketVersion(0)}));
  const QByteArray prizes = QByteArray::fromStdString(FormatPrizesCsv(PrizesVersion(0)));
  return {
      {"draws.csv", "draws", [](int v) { return SaveDraw(History(), 208, Draw822(v)); },
       [](int v) { return QByteArray::fromStdString(FormatDrawsCsv(DrawsVersion(v))); },
       [] { return QByteArray::fromStdString(FormatDrawsCsv(History().DrawArchive)); },
       [] { return CheckForOutsideChange(History()); }, LoadedAtStart,
       Damaged(draws, "823,1997-02-28,1,2,3,4,5,6\n"), "line 825: expected 9 fields, found 8",
       "823 draws"},
      {"tickets.csv", "tickets",
       [](int v) {
         TicketBook book = Tickets();
         book.lines = {TicketVersion(v)};
         return SaveBook(book);
       },
       [](int v) {
         return QByteArray::fromStdString(
             FormatTicketsCsv(std::vector<TicketLine>{TicketVersion(v)}));
       },
       [] { return QByteArray::fromStdString(FormatTicketsCsv(Tickets().lines)); },
       [] { return CheckTicketsForOutsideChange(Tickets()); }, LoadedAtStart,
       Damaged(tickets, "1,2,3,4,5,50,1997-02-28,,every draw,1.00,\n"),
       "line 3: number 50 is outside 1..49", "1 ticket line"},
      {"prizes.csv", "prizes",
       [](int v) {
         TicketBook book = Tickets();
         book.prizes = PrizesVersion(v);
         return SaveBook(book);
       },
       [](int v) { return QByteArray::fromStdString(FormatPrizesCsv(PrizesVersion(v))); },
       [] { return QByteArray::fromStdString(FormatPrizesCsv(Tickets().prizes)); },
       [] { return CheckTicketsForOutsideChange(Tickets()); }, LoadedAtStart,
       Damaged(prizes, "7,12.00\n"), "line 7: \"7\" is no prize class", "1 prize known"},
  };
}

// A whole valid version of the user's own, other than the program's.
QByteArray UserVersion(const Kept& kept) { return kept.bytes(7); }

class KeptFilesTest : public UserDataTest {
 protected:
  void SetUp() override {
    UserDataTest::SetUp();
    LoadTicketBook(Tickets());
  }
  void TearDown() override {
    Tickets() = TicketBook{};
    UserDataTest::TearDown();
  }
  // The folder emptied, and the file saved once by the program (version 0).
  void Fresh(const Kept& kept) {
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    StartupReport report;
    kept.start(report);
    ASSERT_TRUE(kept.save(0).saved());
  }
  QString PathOf(const Kept& kept) const { return Folder() + "/" + kept.file; }
  QStringList BackupsOf(const Kept& kept) const {
    return QDir(BackupsFolder())
        .entryList({QString(kept.stem) + "-*Z.csv"}, QDir::Files, QDir::Name);
  }
  QStringList Aside(const Kept& kept, const char* word) const {
    return QDir(Folder()).entryList({QString("%1-%2-*").arg(kept.stem, word)}, QDir::AllEntries);
  }
};

void ReplaceAsAnEditorDoes(const QString& path, const QByteArray& bytes) {
  WriteBytes(path + ".editing", bytes);
  ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
  ASSERT_TRUE(QFile::rename(path + ".editing", path));
}

struct Edit {
  const char* what;
  std::function<void(const QString& path, const QByteArray& user, const QByteArray& damaged)> edit;
  enum class Then { TakenIn, KeptAside, WrittenAnew } then;
};

const Edit kEdits[] = {
    {"a valid version by rename",
     [](const QString& p, const QByteArray& user, const QByteArray&) {
       ReplaceAsAnEditorDoes(p, user);
     },
     Edit::Then::TakenIn},
    {"a valid version in place",
     [](const QString& p, const QByteArray& user, const QByteArray&) { WriteBytes(p, user); },
     Edit::Then::TakenIn},
    {"a damaged version",
     [](const QString& p, const QByteArray&, const QByteArray& damaged) {
       ReplaceAsAnEditorDoes(p, damaged);
     },
     Edit::Then::KeptAside},
    {"the file removed",
     [](const QString& p, const QByteArray&, const QByteArray&) { ASSERT_TRUE(QFile::remove(p)); },
     Edit::Then::WrittenAnew},
};

// An edit before a save, and one at the moment the new file takes the old one's place.
TEST_F(KeptFilesTest, AnEditBehindTheProgramsBackIsNeverLost) {
  for (const Kept& kept : KeptFiles()) {
    for (const bool atTheReplace : {false, true}) {
      for (const Edit& e : kEdits) {
        SCOPED_TRACE(std::string(kept.file) + ", " + e.what +
                     (atTheReplace ? ", at the replace" : ", before the save"));
        Fresh(kept);
        const QByteArray before = ReadBytes(PathOf(kept));
        const QByteArray user = UserVersion(kept);
        const auto edit = [&] { e.edit(PathOf(kept), user, kept.damaged); };
        if (atTheReplace) {
          SetBeforeReplaceHook([&] {
            edit();
            return true;
          });
        } else {
          edit();
        }
        const SaveResult result = kept.save(1);
        SetBeforeReplaceHook({});
        const std::vector<std::string> notes = ChangeNotes(ReadBytes(ChangesFile()));
        switch (e.then) {
          case Edit::Then::TakenIn:
            EXPECT_EQ(result.outcome, SaveResult::Outcome::TookInChange)
                << result.why.toStdString();
            EXPECT_EQ(ReadBytes(PathOf(kept)), user) << "the user's version was replaced";
            EXPECT_EQ(kept.held(), user);
            EXPECT_TRUE(notes.back().starts_with("taken in: " + std::string(kept.file)))
                << notes.back();
            break;
          case Edit::Then::KeptAside: {
            EXPECT_TRUE(result.saved()) << result.why.toStdString();
            EXPECT_EQ(ReadBytes(PathOf(kept)), kept.bytes(1));
            const QStringList aside = Aside(kept, "damaged");
            ASSERT_EQ(aside.size(), 1) << FolderEntries().join(' ').toStdString();
            EXPECT_EQ(ReadBytes(Folder() + "/" + aside[0]), kept.damaged);
            EXPECT_NE(result.notes.join(' ').indexOf(aside[0]), -1)
                << result.notes.join(' ').toStdString();
            break;
          }
          case Edit::Then::WrittenAnew:
            EXPECT_TRUE(result.saved()) << result.why.toStdString();
            EXPECT_EQ(ReadBytes(PathOf(kept)), kept.bytes(1));
            EXPECT_NE(result.notes.join(' ').indexOf("removed or moved away"), -1);
            break;
        }
        // The version the save replaced is kept, never another program's in its place.
        const QStringList backups = BackupsOf(kept);
        EXPECT_TRUE(std::any_of(backups.begin(), backups.end(), [&](const QString& name) {
          return ReadBytes(BackupsFolder() + "/" + name) == before;
        }));
        EXPECT_TRUE(QDir(Folder())
                        .entryList({QString(kept.file) + ".*"}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty())
            << FolderEntries().join(' ').toStdString();
      }
    }
  }
}

TEST_F(KeptFilesTest, ADamagedFileAtStartIsSaidLeftAndMovedAsideByTheNextSave) {
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.file);
    Fresh(kept);
    WriteBytes(PathOf(kept), kept.damaged);
    StartupReport report;
    const std::string errors = kept.start(report);
    const QString said = report.problems.join(' ');
    EXPECT_NE(said.indexOf(PathOf(kept)), -1) << said.toStdString();
    EXPECT_NE(said.indexOf(kept.fault), -1) << said.toStdString();
    EXPECT_NE(errors.find(kept.file), std::string::npos) << errors;
    EXPECT_NE(kept.held(), kept.bytes(0)) << "the damaged file was used";
    EXPECT_EQ(ReadBytes(PathOf(kept)), kept.damaged) << "left as it is";

    ASSERT_TRUE(kept.save(2).saved());
    EXPECT_EQ(ReadBytes(PathOf(kept)), kept.bytes(2));
    const QStringList aside = Aside(kept, "damaged");
    ASSERT_EQ(aside.size(), 1) << FolderEntries().join(' ').toStdString();
    EXPECT_EQ(ReadBytes(Folder() + "/" + aside[0]), kept.damaged);
  }
}

// What stands in a kept file's place and is no file of its kind is said for what it is, in
// words about that file (a tickets.csv is no "file of draws"), and left as it is.
TEST_F(KeptFilesTest, WhatIsNoFileOfItsKindIsSaidForWhatItIs) {
  struct Case {
    const char* what;
    std::function<void(const QString& path, const QByteArray& good)> make;
    const char* said;
  };
  const Case cases[] = {
      {"a folder", [](const QString& path, const QByteArray&) { QDir().mkpath(path); },
       "is a folder"},
      {"a FIFO",
       [](const QString& path, const QByteArray&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       },
       "named pipe (FIFO)"},
      {"a file too large",
       [](const QString& path, const QByteArray&) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(70 * 1024 * 1024));  // sparse: no disk taken
       },
       "is 70 MB large"},
      {"UTF-16 text",
       [](const QString& path, const QByteArray& good) {
         const QString text = QString::fromUtf8(good);
         WriteBytes(path,
                    QByteArray("\xFF\xFE", 2) +
                        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
       },
       "the file is UTF-16 text"},
  };
  for (const Kept& kept : KeptFiles()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kept.file) + ", " + c.what);
      ASSERT_TRUE(QDir(Folder()).removeRecursively());
      ASSERT_TRUE(QDir().mkpath(Folder()));
      c.make(PathOf(kept), kept.bytes(0));
      const QFileInfo before(PathOf(kept));
      StartupReport report;
      kept.start(report);
      const QString said = report.problems.join(' ');
      EXPECT_NE(said.indexOf(c.said), -1) << said.toStdString();
      if (kept.stem != std::string("draws")) {
        EXPECT_EQ(said.indexOf("draws"), -1) << said.toStdString();
      }
      EXPECT_EQ(QFileInfo(PathOf(kept)).size(), before.size()) << "left as it is";
      EXPECT_EQ(QFileInfo(PathOf(kept)).isDir(), before.isDir()) << "left as it is";
    }
  }
}

// What a spreadsheet writes back (a byte-order mark, CRLF line ends) is read at start and
// taken in by the watch; the next save writes the program's own form.
TEST_F(KeptFilesTest, ASpreadsheetsFormIsReadAndTheNextSaveWritesTheProgramsOwn) {
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.file);
    Fresh(kept);
    const auto spreadsheet = [](QByteArray own) {
      return "\xEF\xBB\xBF" + own.replace("\n", "\r\n");
    };
    WriteBytes(PathOf(kept), spreadsheet(kept.bytes(3)));
    StartupReport report;
    kept.start(report);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join(' ').toStdString();
    EXPECT_EQ(kept.held(), kept.bytes(3));
    WriteBytes(PathOf(kept), spreadsheet(kept.bytes(4)));
    EXPECT_EQ(kept.check().kind, OutsideChange::Kind::TakenIn);
    EXPECT_EQ(kept.held(), kept.bytes(4));
    ASSERT_TRUE(kept.save(5).saved());
    EXPECT_EQ(ReadBytes(PathOf(kept)), kept.bytes(5));
  }
}

TEST_F(KeptFilesTest, EverySaveKeepsTheVersionItReplacesTheLastTwentyOfEachFile) {
  std::vector<Kept> files = KeptFiles();
  ASSERT_TRUE(QDir(Folder()).removeRecursively());
  StartupReport report;
  LoadedAtStart(report);
  std::vector<std::vector<QByteArray>> replaced(files.size());
  for (int save = 0; save < kBackupsKept + 2; ++save) {
    for (std::size_t f = 0; f < files.size(); ++f) {
      replaced[f].push_back(files[f].held());
      ASSERT_TRUE(files[f].save(save).saved()) << files[f].file;
    }
    FinishSaves();
  }
  for (std::size_t f = 0; f < files.size(); ++f) {
    SCOPED_TRACE(files[f].file);
    const QStringList backups = BackupsOf(files[f]);
    ASSERT_EQ(backups.size(), kBackupsKept);
    for (int i = 0; i < kBackupsKept; ++i) {
      EXPECT_EQ(ReadBytes(BackupsFolder() + "/" + backups[i]),
                replaced[f][static_cast<std::size_t>(i) + 2])
          << i;
    }
  }
  // Listed file by file, draws.csv first, each newest first, saying what it holds.
  const std::vector<BackupInfo> listed = ListBackups();
  ASSERT_EQ(listed.size(), 3u * kBackupsKept);
  for (std::size_t f = 0; f < files.size(); ++f) {
    const BackupInfo& newest = listed[f * kBackupsKept];
    EXPECT_EQ(newest.file, files[f].file);
    EXPECT_EQ(newest.fileName, BackupsOf(files[f]).last());
    EXPECT_TRUE(newest.fault.isEmpty());
  }
  EXPECT_EQ(listed[kBackupsKept].holds, "1 ticket line");
}

TEST_F(KeptFilesTest, ARestoreMakesABackupTheVersionAndCanItselfBeUndone) {
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.file);
    Fresh(kept);
    ASSERT_TRUE(kept.save(1).saved());
    const QByteArray latest = ReadBytes(PathOf(kept));
    const auto backupsNow = [&] {
      std::vector<BackupInfo> of;
      for (const BackupInfo& info : ListBackups()) {
        if (info.file == kept.file) of.push_back(info);
      }
      return of;
    };
    const auto restore = [&](const QString& name) {
      return std::string(kept.file) == "draws.csv" ? RestoreBackup(History(), name)
                                                   : RestoreTicketBackup(Tickets(), name);
    };
    std::vector<BackupInfo> backups = backupsNow();
    ASSERT_EQ(backups.size(), 2u);
    const QByteArray oldest = ReadBytes(BackupsFolder() + "/" + backups[1].fileName);
    const SaveResult restored = restore(backups[1].fileName);
    ASSERT_TRUE(restored.saved()) << restored.why.toStdString();
    EXPECT_EQ(ReadBytes(PathOf(kept)), oldest);
    EXPECT_EQ(kept.held(), oldest);
    EXPECT_TRUE(ChangeNotes(ReadBytes(ChangesFile()))
                    .back()
                    .starts_with("restored backups/" + backups[1].fileName.toStdString()));
    backups = backupsNow();
    ASSERT_EQ(backups.size(), 3u);
    ASSERT_TRUE(restore(backups[0].fileName).saved());
    EXPECT_EQ(ReadBytes(PathOf(kept)), latest);
    EXPECT_EQ(kept.held(), latest);
  }
  EXPECT_FALSE(RestoreTicketBackup(Tickets(), "../tickets.csv").saved()) << "only a backup";
}

// A save stopped after its line and before its replace, as a kill would: the folder as the
// kill left it is copied aside at that moment and put back in place of what the save did
// after. The next start says it, notes it in changes.csv and removes the new file.
TEST_F(KeptFilesTest, ASaveACrashStoppedIsSaidAndNotedAtTheNextStart) {
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.file);
    Fresh(kept);
    const QString frozen = home_.Path() + "/frozen";
    ASSERT_TRUE(QDir(frozen).removeRecursively());
    SetBeforeReplaceHook([&] {
      EXPECT_EQ(QProcess::execute("cp", {"-a", Folder(), frozen}), 0);
      return false;  // the save stops here, as at a kill
    });
    kept.save(1);
    SetBeforeReplaceHook({});
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    ASSERT_TRUE(QFile::rename(frozen, Folder()));
    ASSERT_FALSE(QDir(Folder()).entryList({QString(kept.file) + ".saving-*"}).isEmpty());

    StartupReport report;
    kept.start(report);
    const QString said = report.problems.join(' ');
    EXPECT_NE(said.indexOf("The program stopped during a save"), -1) << said.toStdString();
    EXPECT_NE(said.indexOf(kept.file), -1) << said.toStdString();
    EXPECT_EQ(ChangeNotes(ReadBytes(ChangesFile())).back(),
              "not completed: the program stopped before the new " + std::string(kept.file) +
                  " replaced the old one");
    EXPECT_EQ(ReadBytes(PathOf(kept)), kept.bytes(0));
    EXPECT_EQ(kept.held(), kept.bytes(0));
    EXPECT_TRUE(QDir(Folder()).entryList({QString(kept.file) + ".*"}, QDir::Files).isEmpty());
    // A second start finds nothing more to say.
    StartupReport again;
    kept.start(again);
    EXPECT_TRUE(again.problems.isEmpty()) << again.problems.join(' ').toStdString();
  }
}

TEST_F(KeptFilesTest, TheWatchTakesAValidEditInAndSaysADamagedOneOnce) {
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.file);
    Fresh(kept);
    const QByteArray user = UserVersion(kept);
    ReplaceAsAnEditorDoes(PathOf(kept), user);
    const OutsideChange taken = kept.check();
    EXPECT_EQ(taken.kind, OutsideChange::Kind::TakenIn);
    EXPECT_EQ(kept.held(), user);
    EXPECT_EQ(ChangeNotes(ReadBytes(ChangesFile())).back(),
              "taken in: " + std::string(kept.file) + " was changed outside the program (" +
                  kept.holds + ")");
    EXPECT_EQ(ReadBytes(BackupsFolder() + "/" + BackupsOf(kept).last()), kept.bytes(0))
        << "the version the program had is kept, so taking the edit in can be undone";

    WriteBytes(PathOf(kept), kept.damaged);
    const OutsideChange damaged = kept.check();
    EXPECT_EQ(damaged.kind, OutsideChange::Kind::Damaged);
    EXPECT_NE(damaged.text.indexOf(kept.fault), -1) << damaged.text.toStdString();
    EXPECT_EQ(kept.held(), user) << "the program keeps what it has";
    EXPECT_EQ(kept.check().kind, OutsideChange::Kind::None) << "said once";
  }
}

// A kept file that is a link into a synced folder: the program's watch follows that folder.
// The file gone there is said; made again there (as a synced folder's client does), it is
// taken in without a save or a start.
TEST_F(KeptFilesTest, TheWatchFollowsTheFolderALinkLeadsTo) {
  const QString synced = Folder() + "-synced";
  for (const Kept& kept : KeptFiles()) {
    SCOPED_TRACE(kept.file);
    Fresh(kept);
    ASSERT_TRUE(QDir(synced).removeRecursively() && QDir().mkpath(synced));
    const QString target = synced + "/" + kept.file;
    ASSERT_TRUE(QFile::rename(PathOf(kept), target));
    ASSERT_EQ(::symlink(QFile::encodeName(target), QFile::encodeName(PathOf(kept))), 0);
    StartupReport report;
    kept.start(report);
    ASSERT_EQ(kept.held(), kept.bytes(0));
    const UserDataWatcher watcher;
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() != nullptr; },
                        std::chrono::seconds(10)));
    EXPECT_NE(TakeMessage().indexOf("which is not there any more"), -1);
    const QByteArray user = UserVersion(kept);
    WriteBytes(target, user);
    EXPECT_TRUE(WaitFor([&] { return kept.held() == user; }, std::chrono::seconds(10)))
        << "the file made again behind the link was not taken in";
    EXPECT_EQ(ChangeNotes(ReadBytes(ChangesFile())).back(),
              "taken in: " + std::string(kept.file) + " was changed outside the program (" +
                  kept.holds + ")");
    ASSERT_TRUE(QFile::remove(PathOf(kept)));
    Settle();
  }
  QDir(synced).removeRecursively();
}

// The program's own watch and start window: an edit of tickets.csv that breaks it is said
// in a window while the program runs, and a damaged file at start in the start's window.
TEST_F(KeptFilesTest, TheProgramSaysAProblemWithTheTicketsInAWindow) {
  const Kept tickets = KeptFiles()[1];
  Fresh(tickets);
  {
    const UserDataWatcher watcher;
    WriteBytes(PathOf(tickets), tickets.damaged);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() != nullptr; },
                        std::chrono::seconds(10)));
    const QString message = TakeMessage();
    EXPECT_NE(message.indexOf(PathOf(tickets)), -1) << message.toStdString();
    EXPECT_NE(message.indexOf(tickets.fault), -1) << message.toStdString();
    EXPECT_EQ(tickets.held(), tickets.bytes(0));
  }
  StartupReport draws;
  ::testing::internal::CaptureStderr();
  draws = LoadStartupHistory(History());
  const TicketStartupReport report = LoadTicketBook(Tickets());
  ::testing::internal::GetCapturedStderr();
  ShowStartupProblems(draws, report);
  Settle();
  const QString message = TakeMessage();
  EXPECT_NE(message.indexOf("There is a problem with your saved tickets."), -1)
      << message.toStdString();
  EXPECT_NE(message.indexOf(tickets.fault), -1) << message.toStdString();
}

}  // namespace
}  // namespace corvania
