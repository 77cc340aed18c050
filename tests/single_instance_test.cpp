// One instance at a time, with the real program (build/corvania) started headless in
// folders of its own: a second start ends at once with exit code 0 and shows nothing
// while the first runs on; a lock left by an instance that was killed does not keep the
// next start from running.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <chrono>
#include <memory>

#include "tests/process_support.h"

namespace corvania {
namespace {

using namespace std::chrono_literals;
using testing_support::PrivateHome;
using testing_support::WaitFor;

// Generous bounds against a hang, also under the sanitizers; no speed is measured here.
constexpr auto kStartLimit = 30s;

// With Qt's painting log on (kPaintingLog), a process notes on standard error each time
// it paints a shown window onto the screen; a process that showed no window never does.
constexpr char kPaintingLog[] = "qt.widgets.painting=true";
constexpr char kWindowShownNote[] = "Painting and flushing dirty top level";

class SingleInstanceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& program : started_) {
      if (program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished();
      }
    }
  }

  QProcess& Start() {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = home_.Environment();
    environment.insert("QT_LOGGING_RULES", kPaintingLog);
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), {});
    EXPECT_TRUE(program->waitForStarted());
    started_.push_back(std::move(program));
    return *started_.back();
  }

  QString LockPath() const { return home_.RuntimeDir() + "/corvania.lock"; }

  // The process id that the lock file names on its first line, or 0.
  qint64 LockOwner() const {
    QFile lock(LockPath());
    if (!lock.open(QIODevice::ReadOnly)) return 0;
    return lock.readLine().trimmed().toLongLong();
  }

  bool HoldsTheLock(const QProcess& program) {
    return WaitFor([&] { return LockOwner() == program.processId(); }, kStartLimit);
  }

  static bool ShowedAWindow(QProcess& program, QByteArray& errors) {
    errors += program.readAllStandardError();
    return errors.contains(kWindowShownNote);
  }

  PrivateHome home_;
  std::vector<std::unique_ptr<QProcess>> started_;
};

TEST_F(SingleInstanceTest, ASecondStartEndsAtOnceWithExitZeroAndShowsNothing) {
  QProcess& first = Start();
  ASSERT_TRUE(HoldsTheLock(first)) << "the first instance never took the lock";
  QByteArray firstErrors;
  ASSERT_TRUE(WaitFor([&] { return ShowedAWindow(first, firstErrors); }, kStartLimit))
      << "the first instance never showed its window";

  QProcess& second = Start();
  ASSERT_TRUE(second.waitForFinished(std::chrono::milliseconds(kStartLimit).count()))
      << "the second instance did not end";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  QByteArray secondErrors;
  EXPECT_FALSE(ShowedAWindow(second, secondErrors)) << secondErrors.toStdString();

  EXPECT_EQ(first.state(), QProcess::Running) << "the first instance must run on";
  EXPECT_EQ(LockOwner(), first.processId()) << "the lock must stay with the first instance";
}

TEST_F(SingleInstanceTest, ALockLeftByAKilledInstanceDoesNotStopTheNextStart) {
  QProcess& killed = Start();
  ASSERT_TRUE(HoldsTheLock(killed));
  killed.kill();  // SIGKILL: no clean-up runs
  ASSERT_TRUE(killed.waitForFinished());
  ASSERT_TRUE(QFile::exists(LockPath())) << "the killed instance should have left its lock";

  QProcess& next = Start();
  EXPECT_TRUE(HoldsTheLock(next)) << "the next start did not take the lock over";
  QByteArray errors;
  EXPECT_TRUE(WaitFor([&] { return ShowedAWindow(next, errors); }, kStartLimit))
      << "the next start showed no window: " << errors.toStdString();
  EXPECT_EQ(next.state(), QProcess::Running);

  // And that instance, alive, keeps a later start out again.
  QProcess& later = Start();
  ASSERT_TRUE(later.waitForFinished(std::chrono::milliseconds(kStartLimit).count()));
  EXPECT_EQ(later.exitCode(), 0);
  EXPECT_EQ(next.state(), QProcess::Running);
}

}  // namespace
}  // namespace corvania
