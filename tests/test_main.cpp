// Test entry point: every test program runs headless with a QApplication set up as the
// program sets it up, since the drawing surface draws its text with Qt's font engine and
// the windows load their menus and dialogs from the program's resources.
#include <QApplication>
#include <gtest/gtest.h>

#include "shell/application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  corvania::InitialiseApplication(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
