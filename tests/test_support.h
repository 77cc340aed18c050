#pragma once
// Shared pieces of the tests that drive the program's windows headless.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "history/draw_store.h"
#include "shell/analysis_window.h"
#include "shell/application.h"
#include "shell/settings.h"

namespace corvania::testing_support {

// Lets every posted event run: pending paint cycles, deferred deletes.
inline void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks a push button of `window` as a user does.
inline void Click(AnalysisWindow* window, int id) {
  ASSERT_NE(window, nullptr);
  QPushButton* button = window->Button(id);
  ASSERT_NE(button, nullptr) << "no button " << id;
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
}

// Chooses a menu item; returns false when the window has no item with that id.
inline bool Choose(AnalysisWindow* window, int command) {
  for (QAction* action : window->MenuActions()) {
    if (action->data().toInt() == command) {
      action->trigger();
      Settle();
      return true;
    }
  }
  return false;
}

// Presses a mouse button on the picture of `window` at client (x,y).
inline void Press(AnalysisWindow* window, Qt::MouseButton button, int x, int y) {
  QTest::mouseClick(window->Client(), button, {}, QPoint(x, y));
  Settle();
}

// A test with the main window open on the built-in history (or on a history the test
// loads before calling OpenMain), closed again afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadHistory(History(), BuiltinArchive());
    Shared() = SharedSettings{};
    OpenMain();
  }
  void TearDown() override {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    if (main_) main_->close();
    Settle();
    ASSERT_EQ(AnalysisWindow::Main(), nullptr);
  }
  // Reopens the main window (which rebuilds WorkTable from the ring).
  void OpenMain() {
    if (main_) {
      main_->close();
      Settle();
    }
    main_ = CreateMainWindow();
    Settle();
  }
  // Opens the first-level screen of a main-window button and paints it.
  AnalysisWindow* OpenScreen(int mainButton) {
    Click(main_, mainButton);
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    if (screen != nullptr) screen->UpdateWindow();
    return screen;
  }

  QPointer<AnalysisWindow> main_;
};

}  // namespace corvania::testing_support
