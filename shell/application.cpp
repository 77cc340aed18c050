#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QStandardPaths>

#include "history/draw_store.h"
#include "shell/analysis_window.h"
#include "shell/user_data.h"

// The resources live in a static library; they must be registered before first use.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace corvania {

namespace {

// The application object "KR": its resources, icon and the name of the user's folders.
void SetUpApplicationObject(QApplication& app) {
  RegisterResources();
  app.setObjectName("KR");
  app.setApplicationName("corvania");
  app.setWindowIcon(QIcon(":/kr.xpm"));
  app.setDesktopFileName("org.corvania.LotteryAnalyzer");
}

}  // namespace

void InitialiseApplication(QApplication& app) {
  SetUpApplicationObject(app);
  LoadStartupHistory(History());
}

AnalysisWindow* CreateMainWindow() {
  auto* window = new AnalysisWindow(ScreenTitle(0));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

QString InstanceLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath("corvania.lock");
}

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplicationObject(app);

  // One instance at a time, decided before anything is read or shown. The lock names the
  // process that holds it, so a lock left by an instance that was killed is taken over; a
  // live instance's lock never goes stale.
  QLockFile lock(InstanceLockPath());
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return 0;

  LoadStartupHistory(History());
  CreateMainWindow();
  app.exec();
  return 0;
}

}  // namespace corvania
