#pragma once
// Start-up and shut-down of the program.

#include <QString>

class QApplication;

namespace corvania {

class AnalysisWindow;

// Sets up what every run needs once the QApplication exists: the names used for the
// user's folders, the program's font and icon, and the built-in draw history.
void InitialiseApplication(QApplication& app);

// Creates and shows the main window (which sets up the shared state).
AnalysisWindow* CreateMainWindow();

// The whole program: refuses to start a second instance (exit 0, nothing shown),
// otherwise runs until the main window is closed.
int RunProgram(int argc, char** argv);

// Where the single-instance lock lives.
QString InstanceLockPath();

}  // namespace corvania
