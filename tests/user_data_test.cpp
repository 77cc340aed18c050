// The user's saved history: draws.csv and changes.csv in the program's data folder, the
// load at start (a damaged file is reported, kept and not used), atomic saves, and saves
// that fail without losing anything, down to the Enter New Data screen.

#include "shell/user_data.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <csignal>
#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "screens/entry/entry_edit.h"
#include "shell/application.h"
#include "tests/screen_fixtures.h"
#include "tests/test_support.h"
#include "tests/user_data_support.h"

namespace corvania {
namespace {

using namespace testing_support;

constexpr DrawRecord kNewest{6, 14, 18, 20, 27, 48, 24};  // draw 822
constexpr DrawRecord kCorrected{6, 9, 18, 20, 27, 48, 24};
constexpr DrawRecord kNextDraw{1, 9, 17, 25, 33, 41, 49};

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray CsvOf(const std::vector<DrawRecord>& archive) {
  return QByteArray::fromStdString(FormatDrawsCsv(archive));
}

std::vector<std::string> Lines(const QByteArray& bytes) {
  std::vector<std::string> lines;
  for (const QByteArray& line : bytes.split('\n')) lines.push_back(line.toStdString());
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

QByteArray JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return QByteArray::fromStdString(text);
}

class UserDataTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.IsValid());
    ProgramTest::SetUp();
  }
  void TearDown() override {
    SetBeforeReplaceHook({});
    ProgramTest::TearDown();
  }

  QString Folder() const { return home_.Path() + "/corvania"; }
  QString DrawsFile() const { return Folder() + "/draws.csv"; }
  QString ChangesFile() const { return Folder() + "/changes.csv"; }
  QStringList FolderEntries() const {
    return QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name);
  }
  void MakeFolder() const { ASSERT_TRUE(QDir().mkpath(Folder())); }

  // Loads the history at start as the program does; returns what it printed on stderr.
  static std::string LoadAtStart(DrawHistory& history) {
    ::testing::internal::CaptureStderr();
    LoadStartupHistory(history);
    return ::testing::internal::GetCapturedStderr();
  }

  static void PressNumber(AnalysisWindow* window, Qt::MouseButton button, int number) {
    const ClientPoint at = EntryCellCentre(number);
    Press(window, button, at.x, at.y);
  }
  // On the newest draw: 14 deselected, 9 selected.
  static void CorrectNewest(AnalysisWindow* entry) {
    PressNumber(entry, Qt::LeftButton, 14);
    PressNumber(entry, Qt::LeftButton, 9);
  }
  static void EnterNextDraw(AnalysisWindow* entry) {
    for (int n : {1, 9, 17, 25, 33, 41}) PressNumber(entry, Qt::LeftButton, n);
    PressNumber(entry, Qt::RightButton, 49);
  }
  // Closes the message box the screen shows over itself and returns its text.
  static QString TakeMessage() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return {};
    const QString text = box->text() + "\n" + box->informativeText();
    box->close();
    Settle();
    return text;
  }

  ScopedDataHome home_;
};

TEST_F(UserDataTest, FilesLiveInTheProgramsFolderOfTheDataHome) {
  EXPECT_EQ(UserDataFolder(), Folder());
  EXPECT_EQ(UserDrawsPath(), DrawsFile());
  EXPECT_EQ(ChangeLogPath(), ChangesFile());
}

TEST_F(UserDataTest, NoFileMeansTheBuiltInHistorySilently) {
  DrawHistory history;
  EXPECT_EQ(LoadAtStart(history), "");
  ExpectSameTables(history, BuiltinHistory());
  EXPECT_FALSE(QDir(Folder()).exists()) << "loading creates nothing";
}

TEST_F(UserDataTest, SavedDrawsAreTheHistoryAfterARestart) {
  AnalysisWindow* entry = OpenEntry(0);
  ASSERT_NE(entry, nullptr);
  CorrectNewest(entry);
  Click(entry, ButtonId::SaveNewData);
  ASSERT_EQ(Shared().WindowState, Screen::EnterDataSelectDate) << TakeMessage().toStdString();
  Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  entry = OpenEntry(1);
  ASSERT_NE(entry, nullptr);
  EnterNextDraw(entry);
  Click(entry, ButtonId::SaveNewData);
  ASSERT_EQ(Shared().WindowState, Screen::EnterDataSelectDate) << TakeMessage().toStdString();
  Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);

  std::vector<DrawRecord> expected = BuiltinArchive();
  expected[822] = kCorrected;
  expected.push_back(kNextDraw);
  EXPECT_EQ(ReadBytes(DrawsFile()), CsvOf(expected));

  const std::vector<std::string> changes = Lines(ReadBytes(ChangesFile()));
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0],
            "time,draw,old_n1,old_n2,old_n3,old_n4,old_n5,old_n6,old_bonus,"
            "new_n1,new_n2,new_n3,new_n4,new_n5,new_n6,new_bonus");
  const std::string time = changes[1].substr(0, changes[1].find(','));
  EXPECT_EQ(time.size(), 20u) << time;  // 2025-01-31T12:34:56Z
  EXPECT_EQ(time.back(), 'Z');
  EXPECT_EQ(changes[1].substr(time.size()), ",822,6,14,18,20,27,48,24,6,9,18,20,27,48,24");
  EXPECT_EQ(changes[2].substr(time.size()), ",823,0,0,0,0,0,0,0,1,9,17,25,33,41,49");

  // A restart: the program sets itself up anew and reads draws.csv.
  LoadHistory(History(), BuiltinArchive());
  ::testing::internal::CaptureStderr();
  InitialiseApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  OpenMain();
  EXPECT_EQ(History().TotalDraws, 824);
  EXPECT_EQ(History().WorkTable[207], kCorrected);
  EXPECT_EQ(History().WorkTable[208], kNextDraw);
  DrawHistory reloaded;
  LoadHistory(reloaded, expected);
  ExpectSameTables(History(), reloaded);
}

TEST_F(UserDataTest, AnAppendedDrawIsShownOnTheCalendarUnderneath) {
  AnalysisWindow* entry = OpenEntry(1);
  ASSERT_NE(entry, nullptr);
  EnterNextDraw(entry);
  Click(entry, ButtonId::SaveNewData);
  ASSERT_EQ(Shared().WindowState, Screen::EnterDataSelectDate) << TakeMessage().toStdString();
  const CalendarState& calendar = Calendar();
  EXPECT_EQ(calendar.DrawCursor, 823);
  EXPECT_EQ(calendar.EntryTotal, 824);
  EXPECT_EQ(calendar.EntryRow, 208);
  EXPECT_EQ(History().WorkTable[calendar.EntryRow], kNextDraw);
  // One more step ahead is the draw after it, not drawn yet.
  Click(AnalysisWindow::FirstLevel(), ButtonId::OneDrawAhead);
  EXPECT_EQ(calendar.EntryRow, 209);
  EXPECT_EQ(calendar.DrawCursor, 824);
}

// ---------------------------------------------------------------------------------------
// Damaged files

struct Damage {
  const char* what;
  int line;              // the line the message names, 0 for the file as a whole
  const char* fragment;  // part of the message
  void (*spoil)(std::vector<std::string>& lines);
};

// Line 1 is the header; draw k stands on line k + 2, at lines[k + 1].
const Damage kDamages[] = {
    {"a wrong header", 1, "first line",
     [](std::vector<std::string>& l) { l[0] = "draw,date,n1,n2,n3,n4,n5,n6"; }},
    {"an empty file", 1, "first line", [](std::vector<std::string>& l) { l.clear(); }},
    {"a row with a field missing", 102, "expected 9 fields, found 8",
     [](std::vector<std::string>& l) { l[101].erase(l[101].rfind(',')); }},
    {"a number out of range", 502, "number 50 is out of range",
     [](std::vector<std::string>& l) { l[501] = l[501].substr(0, 15) + "1,2,3,4,5,50,6"; }},
    {"a repeated number", 602, "not strictly ascending",
     [](std::vector<std::string>& l) { l[601] = l[601].substr(0, 15) + "5,5,20,22,26,38,13"; }},
    {"the bonus among the main numbers", 603, "the bonus number 16 is also a main number",
     [](std::vector<std::string>& l) { l[602] = l[602].substr(0, 15) + "5,16,20,22,26,38,16"; }},
    {"a wrong date", 302, "expected date",
     [](std::vector<std::string>& l) { l[301].replace(l[301].find(',') + 9, 2, "31"); }},
    {"draws out of order", 402, "expected draw number 400",
     [](std::vector<std::string>& l) { std::swap(l[401], l[402]); }},
    {"fewer than 823 draws", 0, "only 822 draws, at least 823",
     [](std::vector<std::string>& l) { l.pop_back(); }},
    {"a draw without numbers among the newest 208", 702, "draw 700",
     [](std::vector<std::string>& l) { l[701] = l[701].substr(0, 15) + "0,0,0,0,0,0,0"; }},
};

TEST_F(UserDataTest, ADamagedFileIsReportedKeptAndNotUsed) {
  MakeFolder();
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    std::vector<std::string> lines = Lines(CsvOf(BuiltinArchive()));
    d.spoil(lines);
    const QByteArray damaged = JoinLines(lines);
    WriteBytes(DrawsFile(), damaged);

    DrawHistory history;
    const std::string message = LoadAtStart(history);

    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(DrawsFile().toStdString()), std::string::npos) << message;
    if (d.line > 0) {
      EXPECT_NE(message.find("line " + std::to_string(d.line) + ":"), std::string::npos) << message;
    } else {
      EXPECT_EQ(message.find("line"), std::string::npos) << message;
    }
    EXPECT_NE(message.find(d.fragment), std::string::npos) << message;
    EXPECT_NE(message.find("built-in history"), std::string::npos) << message;
    ExpectSameTables(history, BuiltinHistory());
    EXPECT_EQ(ReadBytes(DrawsFile()), damaged) << "the damaged file must stay as it was";
    EXPECT_EQ(FolderEntries(), QStringList{"draws.csv"});
  }
}

TEST_F(UserDataTest, AnUnreadableFileIsReportedAndNotUsed) {
  ASSERT_TRUE(QDir().mkpath(DrawsFile()));  // a folder where the file should be
  DrawHistory history;
  const std::string message = LoadAtStart(history);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find(DrawsFile().toStdString() + ": cannot be read"), std::string::npos)
      << message;
  ExpectSameTables(history, BuiltinHistory());
  EXPECT_TRUE(QFileInfo(DrawsFile()).isDir());
}

TEST_F(UserDataTest, TheNextSaveMovesADamagedFileAside) {
  MakeFolder();
  std::vector<std::string> lines = Lines(CsvOf(BuiltinArchive()));
  lines[101] += ",7";
  const QByteArray damaged = JoinLines(lines);
  WriteBytes(DrawsFile(), damaged);
  DrawHistory history;
  LoadAtStart(history);

  const SaveResult result = SaveDraw(history, 208, kCorrected);
  ASSERT_TRUE(result.saved) << result.whyNotSaved.toStdString();

  const QStringList aside = QDir(Folder()).entryList({"draws-damaged-*.csv"}, QDir::Files);
  ASSERT_EQ(aside.size(), 1) << FolderEntries().join(' ').toStdString();
  EXPECT_EQ(ReadBytes(Folder() + "/" + aside[0]), damaged);
  std::vector<DrawRecord> expected = BuiltinArchive();
  expected[822] = kCorrected;
  EXPECT_EQ(ReadBytes(DrawsFile()), CsvOf(expected));

  // A second save replaces the now valid file and moves nothing more aside.
  ASSERT_TRUE(SaveDraw(history, 209, kNextDraw).saved);
  EXPECT_EQ(FolderEntries().size(), 3) << FolderEntries().join(' ').toStdString();
}

TEST_F(UserDataTest, AFileDamagedBehindTheProgramsBackIsStillMovedAside) {
  DrawHistory history;
  LoadAtStart(history);
  ASSERT_TRUE(SaveDraw(history, 208, kCorrected).saved);  // the program's own, good file
  std::vector<std::string> lines = Lines(ReadBytes(DrawsFile()));
  lines[101] += ",7";
  const QByteArray damaged = JoinLines(lines);
  WriteBytes(DrawsFile(), damaged);

  ASSERT_TRUE(SaveDraw(history, 209, kNextDraw).saved);
  const QStringList aside = QDir(Folder()).entryList({"draws-damaged-*.csv"}, QDir::Files);
  ASSERT_EQ(aside.size(), 1) << FolderEntries().join(' ').toStdString();
  EXPECT_EQ(ReadBytes(Folder() + "/" + aside[0]), damaged);
}

// A damaged file is put aside under a name with the second it is moved in; a second
// damaged file moved in the same second takes a name of its own, and both are kept.
TEST_F(UserDataTest, ASecondDamagedFileInTheSameSecondGetsANameOfItsOwn) {
  MakeFolder();
  // The names the seconds about now give a damaged file, already taken.
  const QDateTime now = QDateTime::currentDateTime();
  QStringList taken;
  for (int second = -1; second <= 3; ++second) {
    const QString name =
        "draws-damaged-" + now.addSecs(second).toString("yyyyMMdd-HHmmss") + ".csv";
    WriteBytes(Folder() + "/" + name, name.toUtf8());
    taken << name;
  }
  std::vector<std::string> lines = Lines(CsvOf(BuiltinArchive()));
  lines[101] += ",7";
  const QByteArray damaged = JoinLines(lines);
  WriteBytes(DrawsFile(), damaged);
  DrawHistory history;
  LoadAtStart(history);

  const SaveResult result = SaveDraw(history, 208, kCorrected);
  ASSERT_TRUE(result.saved) << result.whyNotSaved.toStdString();
  for (const QString& name : taken) {
    EXPECT_EQ(ReadBytes(Folder() + "/" + name), name.toUtf8()) << name.toStdString();
  }
  QStringList aside = QDir(Folder()).entryList({"draws-damaged-*.csv"}, QDir::Files);
  for (const QString& name : taken) aside.removeAll(name);
  ASSERT_EQ(aside.size(), 1) << FolderEntries().join(' ').toStdString();
  EXPECT_EQ(ReadBytes(Folder() + "/" + aside[0]), damaged);
}

// ---------------------------------------------------------------------------------------
// Failed saves

// The draw is saved, but changes.csv cannot take its line: the screen closes as after any
// save, and a warning over the calendar says so.
TEST_F(UserDataTest, AChangeLogThatCannotBeWrittenIsSaidInAWindow) {
  ASSERT_TRUE(QDir().mkpath(ChangesFile()));  // a folder where the file should be
  AnalysisWindow* entry = OpenEntry(0);
  ASSERT_NE(entry, nullptr);
  CorrectNewest(entry);
  Click(entry, ButtonId::SaveNewData);

  EXPECT_EQ(Shared().WindowState, Screen::EnterDataSelectDate);
  EXPECT_EQ(AnalysisWindow::SecondLevel(), nullptr);
  EXPECT_EQ(History().WorkTable[208], kCorrected);
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  ASSERT_NE(box, nullptr) << "no warning is shown";
  EXPECT_EQ(box->parentWidget(), AnalysisWindow::FirstLevel());
  const QString message = TakeMessage();
  EXPECT_NE(message.indexOf("The draw was saved."), -1) << message.toStdString();
  EXPECT_NE(message.indexOf(ChangesFile()), -1) << message.toStdString();
}

// ---------------------------------------------------------------------------------------
// Failed saves

TEST_F(UserDataTest, AnInterruptedSaveLeavesTheOldFile) {
  DrawHistory history = BuiltinHistory();
  ASSERT_TRUE(SaveDraw(history, 208, kCorrected).saved);
  const QByteArray old = ReadBytes(DrawsFile());
  const QByteArray oldChanges = ReadBytes(ChangesFile());
  const DrawHistory before = history;

  bool interrupted = false;
  SetBeforeReplaceHook([&] {
    interrupted = true;
    // The new history is written to a file of its own (on Linux one without a name until
    // it replaces the old); draws.csv is still the old one.
    EXPECT_EQ(ReadBytes(DrawsFile()), old);
    return false;
  });

  const SaveResult result = SaveDraw(history, 209, kNextDraw);

  EXPECT_TRUE(interrupted);
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.whyNotSaved.indexOf("interrupted"), -1) << result.whyNotSaved.toStdString();
  EXPECT_EQ(ReadBytes(DrawsFile()), old);
  EXPECT_EQ(ReadBytes(ChangesFile()), oldChanges);
  EXPECT_EQ(FolderEntries(), (QStringList{"changes.csv", "draws.csv"}));
  ExpectSameTables(history, before);
}

TEST_F(UserDataTest, AFullDiskLeavesTheOldFileAndTheTables) {
  DrawHistory history = BuiltinHistory();
  ASSERT_TRUE(SaveDraw(history, 208, kCorrected).saved);
  const QByteArray old = ReadBytes(DrawsFile());
  const DrawHistory before = history;

  // No file may grow beyond 4 KiB while the save runs: the write fails as on a full disk.
  rlimit former{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &former), 0);
  const auto formerHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = former;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveResult result = SaveDraw(history, 209, kNextDraw);
  setrlimit(RLIMIT_FSIZE, &former);
  std::signal(SIGXFSZ, formerHandler);

  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.whyNotSaved.indexOf("could not be written"), -1)
      << result.whyNotSaved.toStdString();
  EXPECT_EQ(ReadBytes(DrawsFile()), old);
  EXPECT_EQ(FolderEntries(), (QStringList{"changes.csv", "draws.csv"}));
  ExpectSameTables(history, before);
}

TEST_F(UserDataTest, AFolderThatCannotBeMadeFailsTheSave) {
  WriteBytes(Folder(), "not a folder");
  DrawHistory history = BuiltinHistory();
  const SaveResult result = SaveDraw(history, 208, kCorrected);
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.whyNotSaved.indexOf(Folder()), -1) << result.whyNotSaved.toStdString();
  ExpectSameTables(history, BuiltinHistory());
  EXPECT_EQ(ReadBytes(Folder()), "not a folder");
}

TEST_F(UserDataTest, AFullHistoryIsNotSaved) {
  std::vector<DrawRecord> archive = BuiltinArchive();
  while (archive.size() < static_cast<std::size_t>(kMaxTotalDraws)) archive.push_back(kNewest);
  DrawHistory history;
  LoadHistory(history, archive);
  const SaveResult result = SaveDraw(history, 209, kNextDraw);
  EXPECT_FALSE(result.saved);
  EXPECT_NE(result.whyNotSaved.indexOf("32767"), -1) << result.whyNotSaved.toStdString();
  EXPECT_EQ(history.TotalDraws, kMaxTotalDraws);
  EXPECT_FALSE(QFileInfo::exists(DrawsFile()));
}

TEST_F(UserDataTest, AFailedSaveKeepsTheScreenOpenWithItsNumbers) {
  WriteBytes(Folder(), "not a folder");
  AnalysisWindow* entry = OpenEntry(0);
  ASSERT_NE(entry, nullptr);
  CorrectNewest(entry);
  Click(entry, ButtonId::SaveNewData);

  EXPECT_EQ(AnalysisWindow::SecondLevel(), entry);
  EXPECT_EQ(Shared().WindowState, Screen::EnterNewData);
  EXPECT_EQ(EntryEdit().EditBuffer, kCorrected);
  EXPECT_EQ(History().WorkTable[208], kNewest);
  EXPECT_EQ(History().DrawArchive[822], kNewest);
  const QString message = TakeMessage();
  EXPECT_NE(message.indexOf("The draw was not saved."), -1) << message.toStdString();
  EXPECT_NE(message.indexOf(Folder()), -1) << message.toStdString();

  // Once the folder can be made, the same numbers are saved and the screen closes.
  ASSERT_TRUE(QFile::remove(Folder()));
  Click(entry, ButtonId::SaveNewData);
  EXPECT_EQ(Shared().WindowState, Screen::EnterDataSelectDate);
  EXPECT_EQ(AnalysisWindow::SecondLevel(), nullptr);
  EXPECT_EQ(History().WorkTable[208], kCorrected);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace corvania
