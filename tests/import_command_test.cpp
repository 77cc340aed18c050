// SPDX-License-Identifier: GPL-3.0-or-later
// corvania import: the real program, with no display, reading a file of draws, printing
// what becomes of each line, and importing it as the window's import does (one save, one
// backup, a line in changes.csv per changed draw), or with --dry-run changing nothing;
// refused while a copy of the program holds the data folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <variant>
#include <vector>

#include "history/draw_store.h"
#include "shell/core/data_folder.h"
#include "tests/process_support.h"

namespace corvania {
namespace {

using testing_support::Finished;
using testing_support::PrivateHome;
using testing_support::RunCorvania;

// Against the built-in history, whose newest draw, 822, is Tue 1997-02-25 (6 14 18 20 27
// 48 + 24) and whose draw 821 is Fri 1997-02-21 (11 13 17 28 32 39 + 23): two new draws,
// a correction, a line already so, a repeated line, and two lines rejected.
constexpr char kDraws[] =
    "date,n1,n2,n3,n4,n5,n6,bonus\n"
    "1997-02-28,41,3,9,17,22,35,12\n"
    "1997-03-04,1,2,3,4,5,6,7\n"
    "1997-02-25,1,2,3,4,5,6,8\n"
    "1997-02-21,39,11,13,17,28,32,23\n"
    "1997-02-20,1,2,3,4,5,6,7\n"
    "1997-03-04,6,5,4,3,2,1,7\n"
    "1997-03-07,1,1,3,4,5,6,7\n";

constexpr char kReport[] =
    "Fields separated by: comma ,\n"
    "Column names in: line 1\n"
    "Columns: date, main number (6 columns), bonus number\n"
    "Dates written as: year-month-day\n"
    "line 2: New draw 823 (Fri 1997-02-28): 3 9 17 22 35 41 + 12\n"
    "line 3: New draw 824 (Tue 1997-03-04): 1 2 3 4 5 6 + 7\n"
    "line 4: Correction of draw 822 (Tue 1997-02-25): 1 2 3 4 5 6 + 8, in the history 6 14 18 "
    "20 27 48 + 24\n"
    "line 5: Already so, draw 821 (Fri 1997-02-21): 11 13 17 28 32 39 + 23\n"
    "line 6: Rejected: the date \"1997-02-20\" is a Thursday, a day without a draw. The line: "
    "\"1997-02-20,1,2,3,4,5,6,7\"\n"
    "line 8: Rejected: number 1 stands twice among the main numbers. The line: "
    "\"1997-03-07,1,1,3,4,5,6,7\"\n"
    "2 new draws, 1 correction, 1 draw already so, 2 lines rejected. 1 line repeated another "
    "line's draw with the same numbers.\n"
    "After the import your history holds 825 draws, the newest on Tue 1997-03-04. The rejected "
    "lines are left out.\n";

class ImportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.filePath("draws-to-import.csv");
    QFile file(file_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kDraws);
  }

  std::string Header() const {
    return "Draws from " + QDir::toNativeSeparators(file_).toStdString() +
           ", matched by their dates with the 823 draws of your history.\n";
  }
  QString ProgramFile(const char* name) const { return home_.ProgramDataDir() + '/' + name; }
  QStringList Lines(const char* name) const {
    QFile file(ProgramFile(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  QStringList Backups() const {
    return QDir(home_.ProgramDataDir() + "/backups").entryList({"draws-*.csv"}, QDir::Files);
  }

  PrivateHome home_;
  QTemporaryDir folder_;
  QString file_;
};

TEST_F(ImportCommand, ADryRunSaysWhatBecomesOfEachLineAndChangesNothing) {
  const Finished run = RunCorvania(home_, {"import", file_, "--dry-run"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.toStdString(), Header() + kReport);
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  EXPECT_FALSE(QDir(home_.ProgramDataDir()).exists());
  EXPECT_TRUE(QDir(home_.RuntimeDir()).isEmpty());
}

TEST_F(ImportCommand, TheImportIsOneSaveWithOneBackupAndALinePerChangedDraw) {
  const Finished run = RunCorvania(home_, {"import", file_});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(),
            Header() + kReport +
                "Imported: 2 new draws and 1 correction. Your history holds 825 draws, the newest "
                "on Tuesday March 4, 1997.\n"
                "The history before the import was kept as a backup: to undo the whole import, "
                "choose \"Restore Earlier History\u2026\" in the Data menu.\n");

  QFile drawsCsv(ProgramFile("draws.csv"));
  ASSERT_TRUE(drawsCsv.open(QIODevice::ReadOnly));
  const auto parsed = ParseDrawsCsv(drawsCsv.readAll().toStdString());
  ASSERT_TRUE(std::holds_alternative<std::vector<DrawRecord>>(parsed));
  std::vector<DrawRecord> expected = BuiltinArchive();
  expected[822] = {1, 2, 3, 4, 5, 6, 8};
  expected.push_back({3, 9, 17, 22, 35, 41, 12});
  expected.push_back({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(std::get<std::vector<DrawRecord>>(parsed), expected);

  const QStringList changes = Lines("changes.csv");
  ASSERT_EQ(changes.size(), 4) << changes.join('\n').toStdString();  // the header, 3 draws
  for (const char* draw : {",822,", ",823,", ",824,"}) {
    EXPECT_EQ(changes.filter(draw).size(), 1) << draw;
  }
  EXPECT_EQ(changes.filter(",imported").size(), 3);
  EXPECT_EQ(Backups().size(), 1);

  // Again: every draw is already so, nothing is saved, and that is no failure.
  const Finished again = RunCorvania(home_, {"import", file_});
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.out.contains("line 2: Already so, draw 823 (Fri 1997-02-28)"));
  EXPECT_TRUE(again.out.endsWith(
      "Nothing to import: the draws of the text that could be read are already so in your "
      "history; the rejected lines are left out.\n"))
      << again.out.toStdString();
  EXPECT_EQ(Lines("changes.csv"), changes);
  EXPECT_EQ(Backups().size(), 1);
}

// --new-only takes the new draws and leaves draw 822 as the history has it; a second run,
// with only the correction left to take, has nothing to do and is no failure.
TEST_F(ImportCommand, NewOnlyLeavesTheCorrectionsOut) {
  const Finished run = RunCorvania(home_, {"import", file_, "--new-only"});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(
      run.out.contains("line 4: Correction of draw 822 (Tue 1997-02-25), left out: 1 2 "
                       "3 4 5 6 + 8, in the history 6 14 18 20 27 48 + 24\n"))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(" The rejected lines are left out. The corrections are left out."));
  EXPECT_TRUE(run.out.contains("Imported: 2 new draws and 0 corrections. Your history holds 825"))
      << run.out.toStdString();

  QFile drawsCsv(ProgramFile("draws.csv"));
  ASSERT_TRUE(drawsCsv.open(QIODevice::ReadOnly));
  const auto parsed = ParseDrawsCsv(drawsCsv.readAll().toStdString());
  ASSERT_TRUE(std::holds_alternative<std::vector<DrawRecord>>(parsed));
  std::vector<DrawRecord> expected = BuiltinArchive();
  expected.push_back({3, 9, 17, 22, 35, 41, 12});
  expected.push_back({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(std::get<std::vector<DrawRecord>>(parsed), expected);
  const QStringList changes = Lines("changes.csv");
  EXPECT_EQ(changes.filter(",imported").size(), 2);
  EXPECT_TRUE(changes.filter(",822,").isEmpty());

  const Finished again = RunCorvania(home_, {"import", file_, "--new-only"});
  EXPECT_EQ(again.status, 0) << again.err.toStdString();
  EXPECT_TRUE(again.out.endsWith("Nothing to import without the corrections.\n"))
      << again.out.toStdString();
  EXPECT_EQ(Lines("changes.csv"), changes);
  EXPECT_EQ(Backups().size(), 1);
}

TEST_F(ImportCommand, IsRefusedWhileACopyOfTheProgramHoldsTheDataFolder) {
  FolderLock runningCopy;
  std::string fault;
  ASSERT_EQ(runningCopy.Take(home_.ProgramDataDir().toStdString(), fault),
            FolderLock::Result::Locked)
      << fault;
  const Finished run = RunCorvania(home_, {"import", file_});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_EQ(run.err.toStdString(),
            "corvania: The draws were not imported; your history is as it was.\n"
            "A copy of the program is running on your draws in " +
                home_.ProgramDataDir().toStdString() +
                ", and only one may write to them at a time. Close it and import again, or "
                "import the file in its window (\"Import Draws\u2026\" in the Data menu).\n");
  EXPECT_FALSE(QFile::exists(ProgramFile("draws.csv")));
  // Only looking is not writing: a dry run goes ahead.
  const Finished dryRun = RunCorvania(home_, {"import", file_, "--dry-run"});
  EXPECT_EQ(dryRun.status, 0);
  EXPECT_EQ(dryRun.out.toStdString(), Header() + kReport);
}

TEST_F(ImportCommand, WhatCannotBeImportedEndsWithStatusOneAndChangesNothing) {
  const struct {
    const char* what;
    QByteArray text;   // of the file; empty: no file at all
    const char* err;   // standard error exactly, after the file's name
    const char* last;  // the last line of the report; "" for none
  } cases[] = {
      {"no such file", {}, " could not be read: there is no such file.\n", ""},
      {"no date", "1 2 3 4 5 6 7\n", " can be imported.\n",
       "Nothing can be imported: No column holds the date.\n"},
      {"no line taken", "1997-03-04,1,2,3,4,5,66,7\n", " can be imported.\n",
       "Nothing to import: no line of the text could be taken (see the rejected lines and "
       "why).\n"},
      {"lines in conflict", "1997-03-04,1,2,3,4,5,6,7\n1997-03-04,1,2,3,4,5,6,8\n",
       " can be imported.\n",
       "Lines of the text disagree on a draw (see the rejected lines): nothing is imported "
       "until they agree.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file_);
    if (!c.text.isEmpty()) {
      QFile file(file_);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.text);
    }
    for (const bool dryRun : {true, false}) {
      QStringList arguments{"import", file_};
      if (dryRun) arguments << "--dry-run";
      const Finished run = RunCorvania(home_, arguments);
      EXPECT_EQ(run.status, 1);
      const std::string name = QDir::toNativeSeparators(file_).toStdString();
      EXPECT_EQ(run.err.toStdString(),
                "corvania: " + (c.text.isEmpty() ? name : "nothing of " + name) + c.err);
      if (*c.last == '\0') {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
      } else {
        EXPECT_TRUE(run.out.endsWith(c.last)) << run.out.toStdString();
      }
      EXPECT_FALSE(QFile::exists(ProgramFile("draws.csv")));
    }
  }
}

}  // namespace
}  // namespace corvania
