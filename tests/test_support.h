#pragma once
// Shared pieces of the tests that drive the program's windows headless.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <variant>

#include "history/draw_store.h"
#include "screens/screen_table.h"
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
inline void Click(AnalysisWindow* window, ButtonId id) {
  ASSERT_NE(window, nullptr);
  QPushButton* button = window->Button(id);
  ASSERT_NE(button, nullptr) << "no button " << IdOf(id);
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
}

// Chooses a menu item; returns false when the window has no item with that id.
inline bool Choose(AnalysisWindow* window, Command command) {
  for (QAction* action : window->MenuActions()) {
    if (action->data().toInt() == IdOf(command)) {
      action->trigger();
      Settle();
      return true;
    }
  }
  return false;
}

// A push button or a menu command: what a user presses or chooses on a window. Made
// implicitly from either, so that a table of cases lists buttons and commands alike.
struct Control {
  Control(ButtonId button) : id(button) {}
  Control(Command command) : id(command) {}
  std::variant<ButtonId, Command> id;

  friend std::ostream& operator<<(std::ostream& out, const Control& control) {
    if (const ButtonId* button = std::get_if<ButtonId>(&control.id)) {
      return out << "button " << IdOf(*button);
    }
    return out << "command " << IdOf(std::get<Command>(control.id));
  }
};

// Clicks the button or chooses the menu item; a missing item fails the test.
inline void Use(AnalysisWindow* window, const Control& control) {
  if (const ButtonId* button = std::get_if<ButtonId>(&control.id)) {
    Click(window, *button);
  } else {
    EXPECT_TRUE(Choose(window, std::get<Command>(control.id))) << "no item " << control;
  }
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
  // Reopens the main window (which rebuilds WorkTable from the ring), with the program's
  // screens or those of another table.
  void OpenMain(std::span<const ScreenRow> screens = ScreenTable()) {
    if (main_) {
      main_->close();
      Settle();
    }
    main_ = CreateMainWindow(screens);
    Settle();
  }
  // Opens the first-level screen of a main-window button and paints it.
  AnalysisWindow* OpenScreen(ButtonId mainButton) {
    Click(main_, mainButton);
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    if (screen != nullptr) screen->UpdateWindow();
    return screen;
  }

  QPointer<AnalysisWindow> main_;
};

}  // namespace corvania::testing_support
