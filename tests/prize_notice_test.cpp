// SPDX-License-Identifier: GPL-3.0-or-later
// Every new draw checked against My Tickets, as the desktop sees it: on a session bus of
// the test's own (dbus-daemon --session) a stand-in for the desktop's notification
// service receives the notice of a prize won in a draw saved, corrected, imported,
// restored or taken in from an edit behind the program's back. Without the service on the
// bus, and without a bus at all, nothing is shown and nothing is said.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "history/draw_import.h"
#include "shell/app/ticket_watch.h"
#include "shell/app/user_data_watch.h"
#include "shell/core/data_folder.h"
#include "shell/dialogs/import_draws.h"
#include "shell/dialogs/import_preview_dialog.h"
#include "shell/dialogs/restore_dialog.h"
#include "shell/platform/desktop_notice.h"
#include "tests/process_support.h"
#include "tests/ticket_book_support.h"

namespace corvania {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;

struct Notice {
  QString app, icon, summary, body;
  QVariantMap hints;
};

// The desktop's notification service as far as a program sees it: it takes a notice and
// answers its number.
class FakeNotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  std::vector<Notice> notices;

 public slots:
  uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
              const QString& body, const QStringList&, const QVariantMap& hints, int) {
    notices.push_back({app, icon, summary, body, hints});
    return static_cast<uint>(notices.size());
  }
};

// A session bus of the test program's own, from the first test to the last.
class PrivateBus {
 public:
  PrivateBus() {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) return;
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateBus() {
    daemon_.kill();
    daemon_.waitForFinished();
  }
  const QString& Address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

class PrizeNoticeTest : public TicketBookTest {
 protected:
  static void SetUpTestSuite() { bus_ = std::make_unique<PrivateBus>(); }
  static void TearDownTestSuite() {
    QDBusConnection::disconnectFromBus(QStringLiteral("notification-service"));
    bus_.reset();
  }

  void SetUp() override {
    if (bus_->Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon to run a session bus";
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->Address().toUtf8());
    TicketBookTest::SetUp();
    StartCheckingTickets();  // as the program does once it has loaded the history
    service_ =
        QDBusConnection::connectToBus(bus_->Address(), QStringLiteral("notification-service"));
    ASSERT_TRUE(service_.isConnected());
    ASSERT_TRUE(service_.registerObject(QString::fromLatin1(kNoticePath), &fake_,
                                        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service_.registerService(QString::fromLatin1(kNoticeService)));
  }
  void TearDown() override {
    if (service_.isConnected()) {
      service_.unregisterService(QString::fromLatin1(kNoticeService));
      service_.unregisterObject(QString::fromLatin1(kNoticePath));
    }
    TicketBookTest::TearDown();
  }

  // A line of the prize-less book, played on every draw from `firstDraw`.
  static void KeepLine(const Ticket& numbers, int firstDraw) {
    TicketBook book;
    book.lines.push_back({numbers, firstDraw, std::nullopt, DayRule::EveryDraw, 100, ""});
    Keep(book);
  }

  bool NoticeArrives() {
    return WaitFor([this] { return !fake_.notices.empty(); }, 10s);
  }

  // The one notice the service got: its summary, its text when given, and that it came
  // from the program, with no window shown.
  void ExpectTheNotice(const std::string& summary, const std::string& body = {}) {
    ASSERT_TRUE(NoticeArrives());
    ASSERT_EQ(fake_.notices.size(), 1u);
    const Notice& notice = fake_.notices.front();
    EXPECT_EQ(notice.summary.toStdString(), summary);
    if (!body.empty()) {
      EXPECT_EQ(notice.body.toStdString(), body);
    }
    EXPECT_TRUE(notice.body.startsWith("Line 1, ")) << notice.body.toStdString();
    EXPECT_EQ(notice.app, "Corvania Lottery Analyzer");
    EXPECT_EQ(notice.hints.value("desktop-entry").toString(), "org.corvania.lotteryanalyzer");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a notice, not a window";
  }

  // The draw after the newest, as Enter New Data saves it: 1 9 17 25 33 41 + 49.
  void SaveTheNextDraw() {
    AnalysisWindow* entry = OpenEntry(1);
    ASSERT_NE(entry, nullptr);
    EnterNextDraw(entry);
    Click(entry, ButtonId::SaveNewData);
    Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  }
  // Draw 822 corrected from 6 14 18 20 27 48 to 6 9 18 20 27 48.
  void CorrectTheNewestDraw() {
    AnalysisWindow* entry = OpenEntry(0);
    ASSERT_NE(entry, nullptr);
    CorrectNewest(entry);
    Click(entry, ButtonId::SaveNewData);
    Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  }

  static inline std::unique_ptr<PrivateBus> bus_;
  QDBusConnection service_{QString()};
  FakeNotificationService fake_;
};

// 4 of the numbers of the next draw, 1 9 17 25 33 41 + 49, from that draw on.
constexpr Ticket kFourOfTheNextDraw{1, 9, 17, 25, 30, 31};
// 3 of the newest draw, 4 once it is corrected.
constexpr Ticket kFourOfTheCorrected{6, 9, 18, 20, 40, 45};
constexpr char kOnTheNextDraw[] = "My Tickets: 4 matched on Friday February 28, 1997";
constexpr char kOnTheNewest[] = "My Tickets: 4 matched on Tuesday February 25, 1997";

TEST_F(PrizeNoticeTest, APrizeInADrawSavedIsToldOnce) {
  KeepLine(kFourOfTheNextDraw, 823);
  UserDataWatcher watcher;  // which sees the program's own save of draws.csv
  SaveTheNextDraw();
  ExpectTheNotice(kOnTheNextDraw,
                  "Line 1, 1 9 17 25 30 31: 4 matched on Friday February 28, 1997, a prize "
                  "whose amount is not set.");
  EXPECT_FALSE(WaitFor([this] { return fake_.notices.size() > 1; }, 1s)) << "told twice";
}

TEST_F(PrizeNoticeTest, APrizeInADrawCorrectedIsTold) {
  KeepLine(kFourOfTheCorrected, 800);  // 3 matched before the correction
  CorrectTheNewestDraw();
  ExpectTheNotice(kOnTheNewest);
}

TEST_F(PrizeNoticeTest, APrizeInADrawImportedIsTold) {
  KeepLine(kFourOfTheNextDraw, 823);
  ImportChoices choices;
  choices.plan = PlanImport(History().DrawArchive,
                            ReadImport("1997-02-28 1 9 17 25 33 41 49\n", ImportOptions{}));
  ImportChosenDraws(main_, choices);
  TakeMessage();
  ExpectTheNotice(kOnTheNextDraw);
}

// `corvania import` while the program is not running: the command tells the prize, and
// waits for the service to take the notice before it ends.
TEST_F(PrizeNoticeTest, APrizeInADrawImportedOnTheCommandLineIsTold) {
  KeepLine(kFourOfTheNextDraw, 823);
  ProgramFolderLock().Release();  // this test is no program running on the folder
  const QString file = Folder() + "/../next-draw.txt";
  WriteBytes(file, "1997-02-28 1 9 17 25 33 41 49\n");
  QProcess command;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // this test's folders
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_CONFIG_HOME", Folder() + "/../config");
  command.setProcessEnvironment(env);
  command.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), {"import", file});
  // The service answers while the command runs.
  ASSERT_TRUE(WaitFor([&command] { return command.state() == QProcess::NotRunning; }, 30s));
  EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
  ExpectTheNotice(kOnTheNextDraw);
}

TEST_F(PrizeNoticeTest, APrizeInADrawRestoredIsTold) {
  KeepLine(kFourOfTheNextDraw, 823);
  SaveTheNextDraw();
  ASSERT_TRUE(NoticeArrives());
  // Back to the history without the draw (nothing to tell), then to the one with it.
  for (const bool withTheDraw : {false, true}) {
    fake_.notices.clear();
    ASSERT_TRUE(Choose(main_, Command::RestoreEarlierHistory));
    auto* dialog = qobject_cast<RestoreDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
    dialog->RestoreButton()->click();
    Settle();
    TakeMessage();
    ASSERT_EQ(History().TotalDraws, withTheDraw ? 824 : 823);
  }
  ExpectTheNotice(kOnTheNextDraw);
}

TEST_F(PrizeNoticeTest, APrizeInADrawTakenInFromAnEditBehindTheProgramsBackIsTold) {
  KeepLine(kFourOfTheNextDraw, 823);
  std::vector<DrawRecord> edited = BuiltinArchive();
  edited.push_back(kNextDraw);
  MakeFolder();
  WriteBytes(DrawsFile(), CsvOf(edited));
  UserDataWatcher watcher;
  watcher.CheckNow();
  ASSERT_EQ(History().TotalDraws, 824);
  ExpectTheNotice(kOnTheNextDraw);
}

// A change of the history that brings no prize the line did not have: nothing is told.
TEST_F(PrizeNoticeTest, ADrawThatBringsNoNewPrizeIsToldNothing) {
  struct Case {
    const char* what;
    Ticket numbers;
    bool correct;  // the newest draw corrected, else the next draw saved
  };
  const Case cases[] = {
      {"a new draw that wins nothing", {2, 3, 4, 5, 6, 7}, false},  // 0 of 1 9 17 25 33 41
      // 6 14 18 20 27 48 corrected to 6 9 18 20 27 48:
      {"a correction that leaves the 4 as it was", {6, 18, 20, 27, 40, 45}, true},
      {"a correction that takes the 3 away", {6, 14, 18, 40, 45, 49}, true},
  };
  MakeFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(DrawsFile(), CsvOf(BuiltinArchive()));
    LoadAtStart(History());
    StartCheckingTickets();
    KeepLine(c.numbers, 800);
    c.correct ? CorrectTheNewestDraw() : SaveTheNextDraw();
    EXPECT_FALSE(WaitFor([this] { return !fake_.notices.empty(); }, 500ms));
    fake_.notices.clear();
  }
}

TEST_F(PrizeNoticeTest, WithoutTheServiceOrWithoutABusNothingIsShownOrSaid) {
  service_.unregisterService(QString::fromLatin1(kNoticeService));
  KeepLine(kFourOfTheNextDraw, 823);
  ::testing::internal::CaptureStderr();
  SaveTheNextDraw();
  Settle();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // A bus that is not there: the address of a socket nobody listens on.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvania-test-bus");
  ShowDesktopNotice(QStringLiteral("My Tickets"), QStringLiteral("nobody hears this"));
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", "/nonexistent");
  ShowDesktopNotice(QStringLiteral("My Tickets"), QStringLiteral("nor this"));
  qputenv("XDG_RUNTIME_DIR", runtime);
  EXPECT_FALSE(WaitFor([this] { return !fake_.notices.empty(); }, 500ms));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace corvania

#include "prize_notice_test.moc"
