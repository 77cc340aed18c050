#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>

#include <string_view>

#include "history/draw_store.h"
#include "shell/analysis_window.h"
#include "shell/command_line.h"
#include "shell/user_data.h"

// The resources live in a static library; they must be registered before first use.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace corvania {

namespace {

// Qt's own texts, the buttons of message boxes and the file dialog among them, in the
// user's language when Qt has a translation for it. The program's own texts stay as they
// are, and so does its left-to-right layout at fixed positions, which Qt would otherwise
// turn right to left with an Arabic, Hebrew or Persian translation.
void LoadQtTranslations(QApplication& app) {
  QApplication::setLayoutDirection(Qt::LeftToRight);
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

// The application object "KR": its resources, icon and the name of the user's folders.
void SetUpApplicationObject(QApplication& app) {
  RegisterResources();
  app.setObjectName("KR");
  app.setApplicationName("corvania");
  app.setWindowIcon(QIcon(":/kr.xpm"));
  app.setDesktopFileName("org.corvania.LotteryAnalyzer");
  LoadQtTranslations(app);
}

}  // namespace

void InitialiseApplication(QApplication& app) {
  SetUpApplicationObject(app);
  LoadStartupHistory(History());
}

AnalysisWindow* CreateMainWindow(std::span<const ScreenRow> screens) {
  auto* window = new AnalysisWindow(screens);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

QString InstanceLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath("corvania.lock");
}

StartEnvironment StartEnvironment::Current() {
  const auto variable = [](const char* name) { return qEnvironmentVariable(name).toStdString(); };
  return {variable("QT_QPA_PLATFORM"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"),
          variable("DISPLAY")};
}

bool RunsThroughXWayland(const StartEnvironment& environment, int argc, const char* const* argv) {
  if (!environment.qpaPlatform.empty() || environment.display.empty()) return false;
  // Qt takes "-platform NAME", also spelt with two dashes; without a name it ignores it.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") return false;
  }
  return !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
}

int RunProgram(int argc, char** argv, std::span<const ScreenRow> screens) {
  // --help, --version and mistakes are answered before the QApplication exists, which
  // would need a display; nothing is shown, locked or read for them.
  const CommandLine commandLine = ParseCommandLine(ArgumentList(argc, argv));
  if (const auto status = AnswerWithoutWindow(commandLine, stdout, stderr)) return *status;

  if (RunsThroughXWayland(StartEnvironment::Current(), argc, argv)) {
    qputenv("QT_QPA_PLATFORM", kXWaylandPlatforms);
  }
  QApplication app(argc, argv);
  SetUpApplicationObject(app);

  // One instance at a time, decided before anything is read or shown. The lock names the
  // process that holds it, so a lock left by an instance that was killed is taken over; a
  // live instance's lock never goes stale.
  QLockFile lock(InstanceLockPath());
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return 0;

  LoadStartupHistory(History());
  CreateMainWindow(screens);
  app.exec();
  return 0;
}

}  // namespace corvania
