// The base window type's handler table: window states, the shared settings, the redraw
// rule, graying of menus and the second-level guard, driven through the real widgets.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "shell/analysis_window.h"
#include "shell/application.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

class ShellTest : public ProgramTest {
 protected:
  static bool MainMenuEnabled() {
    AnalysisWindow* main = AnalysisWindow::Main();
    bool all = main->IsMenuItemEnabled(12);
    bool any = all;
    for (int command = 109; command <= 118; ++command) {
      all = all && main->IsMenuItemEnabled(command);
      any = any || main->IsMenuItemEnabled(command);
    }
    EXPECT_EQ(all, any) << "About and help items must be grayed and enabled together";
    return all;
  }
};

struct OpenCase {
  int button;
  int state;
  const char* title;
  bool periodScreen;
};

constexpr OpenCase kOpenCases[] = {
    {1000, 1, "Frequency Analyzer", true},
    {1001, 2, "Regression Analyzer", true},
    {1002, 3, "Conjunction Analyzer", true},
    {1003, 4, "\"OVERDUE\" Chart", true},
    {1004, 5, "Frequency Chart - Select Date", false},
    {1005, 6, "Patterns", true},
    {1006, 7, "Enter New or Change Old Data - Select Date", false},
    {1007, 8, "Archives - Trend Graph Select Date", false},
    {1008, 9, "Skipping Habit Table", true},
    {1009, 10, "Random Numbers Generator", false},
};

TEST_F(ShellTest, MainWindowStartsWithItsButtonsMenuAndState) {
  EXPECT_EQ(main_->windowTitle(), "Corvania Lottery Analyzer");
  EXPECT_EQ(Shared().WindowState, 0);
  EXPECT_EQ(Shared().TestedNumber, 1);
  EXPECT_EQ(Shared().BonusMode, 7);
  EXPECT_EQ(History().TotalDraws, 823);
  for (int id = 1000; id <= 1010; ++id) EXPECT_NE(main_->Button(id), nullptr) << id;
  EXPECT_EQ(main_->Button(1003)->text(), "\"OVERDUE\" Chart");
  EXPECT_TRUE(MainMenuEnabled());
  EXPECT_EQ(main_->Client()->size(), QSize(640, 440));
}

TEST_F(ShellTest, EachMainButtonOpensItsScreenAndExitReturns) {
  for (const OpenCase& c : kOpenCases) {
    SCOPED_TRACE(c.title);
    Shared().TimePeriod = 4;
    Click(main_, c.button);
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().WindowState, c.state);
    EXPECT_EQ(screen->windowTitle(), c.title);
    EXPECT_EQ(AnalysisWindow::TopMost(), screen);
    EXPECT_EQ(Shared().TimePeriod, c.periodScreen ? 1 : 4);
    EXPECT_FALSE(MainMenuEnabled());

    // Every main-window button does nothing while a screen is open, even if reached.
    for (int other = 1000; other <= 1010; ++other) Click(main_, other);
    EXPECT_EQ(Shared().WindowState, c.state);
    EXPECT_EQ(AnalysisWindow::FirstLevel(), screen);
    EXPECT_TRUE(main_->isVisible());

    Click(screen, 1013);
    EXPECT_EQ(Shared().WindowState, 0);
    EXPECT_EQ(AnalysisWindow::FirstLevel(), nullptr);
    EXPECT_TRUE(MainMenuEnabled());
  }
}

TEST_F(ShellTest, SettingsCarryOverBetweenScreens) {
  Click(main_, 1001);
  Click(AnalysisWindow::FirstLevel(), 1012);
  ASSERT_TRUE(Choose(AnalysisWindow::FirstLevel(), 617));
  Click(AnalysisWindow::FirstLevel(), 1013);
  Click(main_, 1008);
  EXPECT_EQ(Shared().TestedNumber, 17);
  EXPECT_EQ(Shared().BonusMode, 6);
  EXPECT_EQ(Shared().TimePeriod, 1);
  ASSERT_TRUE(Choose(AnalysisWindow::FirstLevel(), 106));
  EXPECT_EQ(Shared().TimePeriod, 6);
}

TEST_F(ShellTest, NumberDownAndUpWrapAround) {
  struct Step {
    int from, button, to;
  };
  constexpr Step steps[] = {
      {1, 1015, 49}, {49, 1016, 1}, {2, 1015, 1}, {48, 1016, 49}, {20, 1016, 21}};
  for (int screenButton : {1001, 1008}) {
    Click(main_, screenButton);
    for (const Step& s : steps) {
      Shared().TestedNumber = static_cast<std::int16_t>(s.from);
      Click(AnalysisWindow::FirstLevel(), s.button);
      EXPECT_EQ(Shared().TestedNumber, s.to) << "from " << s.from << " by " << s.button;
    }
    Click(AnalysisWindow::FirstLevel(), 1013);
  }
}

TEST_F(ShellTest, RedrawRuleRepaintsOnlyWhereTheScreenAsksForIt) {
  struct RedrawCase {
    int openButton;
    int control;  // a button (>= 1000) or a menu command
    bool fullRepaint;
  };
  constexpr RedrawCase cases[] = {
      {1000, 1011, true},  {1000, 1012, true},  {1000, 105, true},   {1001, 1015, true},
      {1001, 1016, true},  {1001, 633, true},   {1005, 1011, false}, {1005, 1012, false},
      {1008, 1011, false}, {1008, 1015, false}, {1008, 103, false},  {1008, 640, false},
      {1003, 1012, true},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.openButton << " control " << c.control);
    Click(main_, c.openButton);
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    const int paintsBefore = screen->PaintCount();
    if (c.control >= 1000) {
      QTest::mouseClick(screen->Button(c.control), Qt::LeftButton);
    } else {
      ASSERT_TRUE(Choose(screen, c.control));
    }
    Settle();
    EXPECT_EQ(screen->PaintCount() - paintsBefore, c.fullRepaint ? 1 : 0);
    Click(screen, 1013);
  }
}

struct SecondLevelCase {
  int openButton;
  int selectState;
  int secondState;
  const char* title;
  int helpItem;
  bool hasGoMenus;
};

constexpr SecondLevelCase kSecondLevel[] = {
    {1004, 5, 11, "Frequency Chart", 1131, true},
    {1006, 7, 13, "Enter New Data", 1151, false},
    {1007, 8, 12, "Trend Graph", 1161, true},
};

TEST_F(ShellTest, SecondLevelScreensOpenOverTheCalendarAndGuardIt) {
  for (const SecondLevelCase& c : kSecondLevel) {
    SCOPED_TRACE(c.title);
    Click(main_, c.openButton);
    AnalysisWindow* select = AnalysisWindow::FirstLevel();
    ASSERT_EQ(Shared().WindowState, c.selectState);
    const CalendarState before = Calendar();

    Click(select, 1020);
    AnalysisWindow* second = AnalysisWindow::SecondLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shared().WindowState, c.secondState);
    EXPECT_EQ(second->windowTitle(), c.title);
    EXPECT_EQ(AnalysisWindow::TopMost(), second);
    EXPECT_FALSE(select->IsMenuItemEnabled(c.helpItem));
    if (c.hasGoMenus) {
      for (int command : {301, 304, 401, 404}) EXPECT_FALSE(select->IsMenuItemEnabled(command));
    }

    // The calendar underneath ignores its buttons and commands, even addressed directly.
    for (int id : {1013, 1020, 1021, 1022, 1023, 1024, 1025, 1026}) {
      if (select->Button(id) != nullptr) Click(select, id);
    }
    for (int command : {301, 404}) select->OnCommand(command);
    EXPECT_EQ(Shared().WindowState, c.secondState);
    EXPECT_EQ(AnalysisWindow::SecondLevel(), second);
    EXPECT_EQ(Calendar().DrawCursor, before.DrawCursor);
    EXPECT_EQ(Calendar().EntryRow, before.EntryRow);

    Click(second, 1017);
    EXPECT_EQ(Shared().WindowState, c.selectState);
    EXPECT_EQ(AnalysisWindow::SecondLevel(), nullptr);
    EXPECT_TRUE(select->IsMenuItemEnabled(c.helpItem));
    if (c.hasGoMenus) {
      for (int command = 301; command <= 304; ++command)
        EXPECT_TRUE(select->IsMenuItemEnabled(command));
      for (int command = 401; command <= 404; ++command)
        EXPECT_TRUE(select->IsMenuItemEnabled(command));
    }
    EXPECT_EQ(Calendar().DrawCursor, before.DrawCursor);
    Click(select, 1013);
    EXPECT_EQ(Shared().WindowState, 0);
  }
}

TEST_F(ShellTest, GrayedItemSendsNothing) {
  Click(main_, 1000);
  ASSERT_FALSE(main_->IsMenuItemEnabled(12));
  ASSERT_TRUE(Choose(main_, 12));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct HelpCase {
  int command;
  int openButton;   // 0: from the main window's menu
  int secondLevel;  // 1: open the second-level screen first
  const char* caption;
};

constexpr HelpCase kHelp[] = {
    {12, 0, 0, "About "},
    {109, 0, 0, "Frequency Analyses Help"},
    {110, 0, 0, "Regression Analyses Help"},
    {111, 0, 0, "Conjunction Analyses Help"},
    {112, 0, 0, "'OVERDUE' Chart Analyses Help"},
    {113, 0, 0, "Frequency Chart Help"},
    {114, 0, 0, "'PATTERNS' Analyses Help"},
    {115, 0, 0, "Enter New or Change Old Data Help"},
    {116, 0, 0, "Archives and Trend Graph Help"},
    {117, 0, 0, "Skipping Habit Table Help"},
    {118, 0, 0, "Random Number Generator Help"},
    {109, 1000, 0, "Frequency Analyses Help"},
    {110, 1001, 0, "Regression Analyses Help"},
    {111, 1002, 0, "Conjunction Analyses Help"},
    {112, 1003, 0, "'OVERDUE' Chart Analyses Help"},
    {1131, 1004, 0, "Frequency Chart - Select Date Help"},
    {1132, 1004, 1, "Frequency Chart Help"},
    {114, 1005, 0, "'PATTERNS' Analyses Help"},
    {1151, 1006, 0, "Enter New or Change Old Data - Select Date Help"},
    {1152, 1006, 1, "Enter New or Change Old Data Help"},
    {1161, 1007, 0, "Archives and Trend Graph - Select Date Help"},
    {1162, 1007, 1, "Trend Graph Help"},
    {117, 1008, 0, "Skipping Habit Table Help"},
    {118, 1009, 0, "Random Number Generator Help"},
};

TEST_F(ShellTest, EveryHelpCommandShowsItsDialogUntilOk) {
  for (const HelpCase& c : kHelp) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " on " << c.openButton);
    AnalysisWindow* window = main_;
    if (c.openButton != 0) {
      Click(main_, c.openButton);
      window = AnalysisWindow::FirstLevel();
      if (c.secondLevel) {
        Click(window, 1020);
        window = AnalysisWindow::SecondLevel();
      }
    }
    ASSERT_TRUE(Choose(window, c.command));
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    EXPECT_EQ(dialog->parentWidget(), window);
    // While it is open, the windows underneath take no input.
    QPushButton* ok = nullptr;
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->property("controlId").toInt() == 1) ok = button;
    }
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    Settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (c.secondLevel) Click(AnalysisWindow::SecondLevel(), 1017);
    if (c.openButton != 0) Click(AnalysisWindow::FirstLevel(), 1013);
    EXPECT_EQ(Shared().WindowState, 0);
  }
}

TEST_F(ShellTest, ExitProgramClosesTheMainWindow) {
  Click(main_, 1000);
  Click(main_, 1010);
  EXPECT_NE(AnalysisWindow::Main(), nullptr) << "Exit Program must wait for the screen's Exit";
  Click(AnalysisWindow::FirstLevel(), 1013);
  Click(main_, 1010);
  EXPECT_EQ(AnalysisWindow::Main(), nullptr);
  EXPECT_EQ(AnalysisWindow::FirstLevel(), nullptr);
}

TEST(Resources, MenusAndDialogsAreFoundWithoutRegardToCase) {
  EXPECT_NE(FindMenu("MENUM"), nullptr);
  EXPECT_NE(FindMenu("Menu_2"), nullptr);
  EXPECT_NE(FindDialog("dialog_5A"), nullptr);
  EXPECT_NE(FindDialog("about"), nullptr);
  EXPECT_EQ(FindDialog("DIALOG_99"), nullptr);
  for (const char* name : {"menum", "menu0", "menu1", "menu2", "menu3", "menu4", "menu5", "menu6",
                           "menu7", "menu8", "menu9", "menu_1", "menu_2", "menu_3"}) {
    const MenuResource* menu = FindMenu(name);
    ASSERT_NE(menu, nullptr) << name;
    ASSERT_FALSE(menu->popups.empty()) << name;
    EXPECT_EQ(menu->popups.back().text, "Help") << name;
    EXPECT_TRUE(menu->popups.back().helpPopup) << name;
  }
}

TEST(Resources, ParserReportsTheFaultyLine) {
  struct Bad {
    const char* text;
    const char* fragment;
  };
  constexpr Bad menus[] = {
      {"MENU m\n  POPUP \"A\"\n    ITEM x \"t\"\n  END\nEND\n", "line 3"},
      {"MENU m\n  POPUP \"A\n", "line 2"},
      {"MENU m\n  POPUP \"A\"\n", "without END"},
      {"WINDOW m\n", "line 1"},
  };
  for (const Bad& bad : menus) {
    try {
      ParseMenus(QString::fromUtf8(bad.text));
      ADD_FAILURE() << "accepted: " << bad.text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(bad.fragment), std::string::npos) << error.what();
    }
  }
  const auto parsed =
      ParseMenus("MENU m\nPOPUP \"Say \"\"hi\"\"\" HELP\nITEM 7 \"a & b\"\nEND\nEND\n");
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].popups[0].text, "Say \"hi\"");
  EXPECT_TRUE(parsed[0].popups[0].helpPopup);
  EXPECT_EQ(parsed[0].popups[0].children[0].command, 7);
}

}  // namespace
}  // namespace corvania
