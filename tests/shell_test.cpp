// SPDX-License-Identifier: GPL-3.0-or-later
// The base window type's handler table: window states, the shared settings, the redraw
// rule, graying of menus and the second-level guard, driven through the real widgets.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "screens/screen_table.h"
#include "shell/app/analysis_window.h"
#include "shell/app/application.h"
#include "shell/core/settings.h"
#include "shell/platform/resource_dialog.h"
#include "shell/platform/resources.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// The items of a menu resource's popups, nested ones included.
qsizetype ItemCount(const std::vector<MenuNode>& nodes) {
  qsizetype count = 0;
  for (const MenuNode& node : nodes) {
    count += node.kind == MenuNode::Kind::Item ? 1 : ItemCount(node.children);
  }
  return count;
}

class ShellTest : public ProgramTest {
 protected:
  // Every item of the main window's menu: About, the Data items, the screens of "More Analyses"
  // and the help items.
  static bool MainMenuEnabled() {
    const QList<QAction*> items = AnalysisWindow::Main()->MenuActions();
    EXPECT_EQ(items.size(), ItemCount(FindMenu(QStringLiteral("menum"))->popups));
    const auto enabled = std::ranges::count_if(items, [](QAction* a) { return a->isEnabled(); });
    EXPECT_TRUE(enabled == 0 || enabled == items.size())
        << "the main menu's items must be grayed and enabled together";
    return enabled == items.size();
  }

  // The screens the main window's buttons open.
  static std::vector<const ScreenRow*> FirstLevelScreens() {
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : ScreenTable()) {
      if (row.openedBy.button != ButtonId::None && row.parent == Screen::Main) {
        rows.push_back(&row);
      }
    }
    return rows;
  }
  // The screens the main window's menu items open.
  static std::vector<const ScreenRow*> MenuOpenedScreens() {
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : ScreenTable()) {
      if (row.openedBy.command != Command::None) rows.push_back(&row);
    }
    return rows;
  }
};

TEST_F(ShellTest, MainWindowStartsWithItsButtonsMenuAndState) {
  EXPECT_EQ(main_->windowTitle(), "Corvania Lottery Analyzer");
  EXPECT_EQ(Shared().WindowState, Screen::Main);
  EXPECT_EQ(Shared().TestedNumber, 1);
  EXPECT_EQ(Shared().BonusMode, 7);
  EXPECT_EQ(History().TotalDraws, 823);
  EXPECT_EQ(FirstLevelScreens().size(), 10u);
  for (const ScreenRow* row : FirstLevelScreens()) {
    EXPECT_NE(main_->Button(row->openedBy.button), nullptr) << row->title;
  }
  EXPECT_NE(main_->Button(ButtonId::ExitProgram), nullptr);
  EXPECT_EQ(main_->Button(ButtonId::OverdueChart)->text(), "\"OVERDUE\" Chart");
  EXPECT_TRUE(MainMenuEnabled());
  EXPECT_EQ(main_->Client()->size(), QSize(640, 440));
}

TEST_F(ShellTest, EachMainButtonOpensItsScreenAndExitReturns) {
  for (const ScreenRow* row : FirstLevelScreens()) {
    SCOPED_TRACE(row->title);
    Shared().TimePeriod = 4;
    Click(main_, row->openedBy.button);
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().WindowState, row->state);
    EXPECT_EQ(screen->windowTitle(), row->title);
    EXPECT_EQ(&screen->Row(), row);
    EXPECT_EQ(AnalysisWindow::TopMost(), screen);
    EXPECT_EQ(Shared().TimePeriod, row->resetsTimePeriod ? row->openingTimePeriod : 4);
    EXPECT_FALSE(MainMenuEnabled());

    // Every main-window button does nothing while a screen is open, even if reached.
    for (const ScreenRow* other : FirstLevelScreens()) Click(main_, other->openedBy.button);
    Click(main_, ButtonId::ExitProgram);
    EXPECT_EQ(Shared().WindowState, row->state);
    EXPECT_EQ(AnalysisWindow::FirstLevel(), screen);
    EXPECT_TRUE(main_->isVisible());

    Click(screen, ButtonId::ExitToMain);
    EXPECT_EQ(Shared().WindowState, Screen::Main);
    EXPECT_EQ(AnalysisWindow::FirstLevel(), nullptr);
    EXPECT_TRUE(MainMenuEnabled());
  }
}

TEST_F(ShellTest, EachMoreAnalysesItemOpensItsScreenAndExitReturns) {
  ASSERT_FALSE(MenuOpenedScreens().empty());
  for (const ScreenRow* row : MenuOpenedScreens()) {
    SCOPED_TRACE(row->title);
    Shared().TimePeriod = 4;
    ASSERT_TRUE(Choose(main_, row->openedBy.command));
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shared().WindowState, row->state);
    EXPECT_EQ(screen->windowTitle(), row->title);
    EXPECT_EQ(Shared().TimePeriod, row->resetsTimePeriod ? row->openingTimePeriod : 4);
    EXPECT_FALSE(MainMenuEnabled());
    // The grayed item and the main window's buttons open nothing more.
    ASSERT_TRUE(Choose(main_, row->openedBy.command));
    for (const ScreenRow* other : FirstLevelScreens()) Click(main_, other->openedBy.button);
    EXPECT_EQ(AnalysisWindow::FirstLevel(), screen);
    EXPECT_EQ(Shared().WindowState, row->state);

    Click(screen, ButtonId::ExitToMain);
    EXPECT_EQ(Shared().WindowState, Screen::Main);
    EXPECT_EQ(AnalysisWindow::FirstLevel(), nullptr);
    EXPECT_TRUE(MainMenuEnabled());
  }
}

TEST_F(ShellTest, SettingsCarryOverBetweenScreens) {
  Click(main_, ButtonId::RegressionAnalyses);
  Click(AnalysisWindow::FirstLevel(), ButtonId::BonusExcluded);
  ASSERT_TRUE(Choose(AnalysisWindow::FirstLevel(), TestNumberCommand(17)));
  Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  Click(main_, ButtonId::SkippingHabitTable);
  EXPECT_EQ(Shared().TestedNumber, 17);
  EXPECT_EQ(Shared().BonusMode, 6);
  EXPECT_EQ(Shared().TimePeriod, 1);
  ASSERT_TRUE(Choose(AnalysisWindow::FirstLevel(), Command::SinceFirstDraw));
  EXPECT_EQ(Shared().TimePeriod, 6);
}

TEST_F(ShellTest, NumberDownAndUpWrapAround) {
  struct Step {
    int from;
    ButtonId button;
    int to;
  };
  constexpr ButtonId kDown = ButtonId::NumberDown, kUp = ButtonId::NumberUp;
  constexpr Step steps[] = {
      {1, kDown, 49}, {49, kUp, 1}, {2, kDown, 1}, {48, kUp, 49}, {20, kUp, 21}};
  for (ButtonId screenButton : {ButtonId::RegressionAnalyses, ButtonId::SkippingHabitTable}) {
    Click(main_, screenButton);
    for (const Step& s : steps) {
      Shared().TestedNumber = static_cast<std::int16_t>(s.from);
      Click(AnalysisWindow::FirstLevel(), s.button);
      EXPECT_EQ(Shared().TestedNumber, s.to) << "from " << s.from << " by " << IdOf(s.button);
    }
    Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  }
}

TEST_F(ShellTest, RedrawRuleRepaintsOnlyWhereTheScreenAsksForIt) {
  struct RedrawCase {
    ButtonId openButton;
    Control control;
    bool fullRepaint;
  };
  using B = ButtonId;
  const RedrawCase cases[] = {
      {B::FrequencyAnalyses, B::BonusIncluded, true},
      {B::FrequencyAnalyses, B::BonusExcluded, true},
      {B::FrequencyAnalyses, Command::PastSixWeeks, true},
      {B::RegressionAnalyses, B::NumberDown, true},
      {B::RegressionAnalyses, B::NumberUp, true},
      {B::RegressionAnalyses, TestNumberCommand(33), true},
      {B::Patterns, B::BonusIncluded, false},
      {B::Patterns, B::BonusExcluded, false},
      {B::SkippingHabitTable, B::BonusIncluded, false},
      {B::SkippingHabitTable, B::NumberDown, false},
      {B::SkippingHabitTable, Command::PastSixMonths, false},
      {B::SkippingHabitTable, TestNumberCommand(40), false},
      {B::OverdueChart, B::BonusExcluded, true},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << IdOf(c.openButton) << " " << c.control);
    Click(main_, c.openButton);
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    const int paintsBefore = screen->PaintCount();
    Use(screen, c.control);
    EXPECT_EQ(screen->PaintCount() - paintsBefore, c.fullRepaint ? 1 : 0);
    Click(screen, ButtonId::ExitToMain);
  }
}

struct SecondLevelCase {
  ButtonId openButton;
  Screen selectState;
  Screen secondState;
  const char* title;
  Command helpItem;
  bool hasGoMenus;
};

constexpr SecondLevelCase kSecondLevel[] = {
    {ButtonId::FrequencyChart, Screen::FrequencyChartSelectDate, Screen::FrequencyChart,
     "Frequency Chart", Command::HelpFrequencyChartSelectDate, true},
    {ButtonId::EnterOrChangeData, Screen::EnterDataSelectDate, Screen::EnterNewData,
     "Enter New Data", Command::HelpEnterOrChangeDataSelectDate, false},
    {ButtonId::ArchivesAndTrend, Screen::TrendGraphSelectDate, Screen::TrendGraph, "Trend Graph",
     Command::HelpTrendGraphSelectDate, true},
};

TEST_F(ShellTest, SecondLevelScreensOpenOverTheCalendarAndGuardIt) {
  for (const SecondLevelCase& c : kSecondLevel) {
    SCOPED_TRACE(c.title);
    Click(main_, c.openButton);
    AnalysisWindow* select = AnalysisWindow::FirstLevel();
    ASSERT_EQ(Shared().WindowState, c.selectState);
    const CalendarState before = Calendar();

    Click(select, ButtonId::OpenSecondLevel);
    AnalysisWindow* second = AnalysisWindow::SecondLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shared().WindowState, c.secondState);
    EXPECT_EQ(second->windowTitle(), c.title);
    EXPECT_EQ(AnalysisWindow::TopMost(), second);
    EXPECT_FALSE(select->IsMenuItemEnabled(c.helpItem));
    if (c.hasGoMenus) {
      for (Command command : kGoCommands) EXPECT_FALSE(select->IsMenuItemEnabled(command));
    }

    // The calendar underneath ignores its buttons and commands, even addressed directly.
    using B = ButtonId;
    for (ButtonId id :
         {B::ExitToMain, B::OpenSecondLevel, B::OneDrawBack, B::OneDrawAhead, B::EightDrawsBack,
          B::EightDrawsAhead, B::FirstEnteredDraw, B::LastEnteredDraw}) {
      if (select->Button(id) != nullptr) Click(select, id);
    }
    for (Command command : {Command::GoBack100, Command::GoForward1000}) {
      select->HandleCommand(command);
    }
    EXPECT_EQ(Shared().WindowState, c.secondState);
    EXPECT_EQ(AnalysisWindow::SecondLevel(), second);
    EXPECT_EQ(Calendar().DrawCursor, before.DrawCursor);
    EXPECT_EQ(Calendar().EntryRow, before.EntryRow);

    Click(second, ButtonId::ExitSecondLevel);
    EXPECT_EQ(Shared().WindowState, c.selectState);
    EXPECT_EQ(AnalysisWindow::SecondLevel(), nullptr);
    EXPECT_TRUE(select->IsMenuItemEnabled(c.helpItem));
    if (c.hasGoMenus) {
      for (Command command : kGoCommands) EXPECT_TRUE(select->IsMenuItemEnabled(command));
    }
    EXPECT_EQ(Calendar().DrawCursor, before.DrawCursor);
    Click(select, ButtonId::ExitToMain);
    EXPECT_EQ(Shared().WindowState, Screen::Main);
  }
}

TEST_F(ShellTest, GrayedItemSendsNothing) {
  Click(main_, ButtonId::FrequencyAnalyses);
  ASSERT_FALSE(main_->IsMenuItemEnabled(Command::About));
  ASSERT_TRUE(Choose(main_, Command::About));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The captions of the About dialog and the help dialogs, by their resource names.
constexpr std::pair<const char*, const char*> kDialogCaptions[] = {
    {"About", "About "},
    {"DIALOG_1", "Frequency Analyses Help"},
    {"DIALOG_2", "Regression Analyses Help"},
    {"DIALOG_3", "Conjunction Analyses Help"},
    {"DIALOG_4", "'OVERDUE' Chart Analyses Help"},
    {"DIALOG_5", "Frequency Chart Help"},
    {"DIALOG_5a", "Frequency Chart - Select Date Help"},
    {"DIALOG_5b", "Frequency Chart Help"},
    {"DIALOG_6", "'PATTERNS' Analyses Help"},
    {"DIALOG_7", "Enter New or Change Old Data Help"},
    {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help"},
    {"DIALOG_7b", "Enter New or Change Old Data Help"},
    {"DIALOG_8", "Archives and Trend Graph Help"},
    {"DIALOG_8a", "Archives and Trend Graph - Select Date Help"},
    {"DIALOG_8b", "Trend Graph Help"},
    {"DIALOG_9", "Skipping Habit Table Help"},
    {"DIALOG_0", "Random Number Generator Help"},
    {"DIALOG_CC", "Chance Check Help"},
    {"DIALOG_CHECK", "Check My Numbers Help"},
    {"DIALOG_TICKETS", "Ticket Maker Help"},
};

TEST(DialogResources, EachIsTitledAsTheProgramTitlesIt) {
  for (const auto& [name, caption] : kDialogCaptions) {
    const DialogResource* dialog = FindDialog(QString::fromUtf8(name));
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_EQ(dialog->caption, caption) << name;
  }
}

// Every paragraph of the help of the screens that came after the first ten is read whole:
// wrapped to its width it fits its height, stands clear of the next one and of the OK
// button, and stays inside the dialog. (The first ten's help stands as it always was.)
TEST(DialogResources, EveryParagraphOfTheNewScreensHelpFitsItsBox) {
  for (const char* name :
       {"DIALOG_CC", "DIALOG_CHECK", "DIALOG_TICKETS", "DIALOG_MYTICKETS", "DIALOG_WHEELS"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<QDialog> dialog(CreateResourceDialog(QString::fromUtf8(name), nullptr));
    ASSERT_NE(dialog, nullptr);
    std::vector<QWidget*> parts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;  // an icon
      parts.push_back(label);
      EXPECT_LE(label->heightForWidth(label->width()), label->height())
          << label->text().toStdString();
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) parts.push_back(button);
    for (QWidget* part : parts) {
      EXPECT_TRUE(dialog->rect().contains(part->geometry())) << part->objectName().toStdString();
      for (QWidget* other : parts) {
        if (other != part && part->geometry().intersects(other->geometry())) {
          ADD_FAILURE() << "overlap: " << part->property("text").toString().toStdString() << " and "
                        << other->property("text").toString().toStdString();
        }
      }
    }
  }
}

// Chooses `command` on `window`: the dialog resource `dialog` opens over it, modal, and
// goes with its OK button.
void ExpectDialogUntilOk(AnalysisWindow* window, Command command, const QString& dialog) {
  ASSERT_TRUE(Choose(window, command));
  QWidget* shown = QApplication::activeModalWidget();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->objectName(), dialog);
  EXPECT_EQ(shown->windowTitle(), FindDialog(dialog)->caption);
  EXPECT_EQ(shown->parentWidget(), window);
  // While it is open, the windows underneath take no input.
  QPushButton* ok = nullptr;
  for (auto* button : shown->findChildren<QPushButton*>()) {
    if (button->property("controlId").toInt() == 1) ok = button;
  }
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  QTest::mouseClick(ok, Qt::LeftButton);
  Settle();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// About, every help item of every screen's own menu, and the screens' items in the main
// window's Help menu (a select-date screen's is there only).
TEST_F(ShellTest, EveryHelpCommandShowsItsDialogUntilOk) {
  ExpectDialogUntilOk(main_, Command::About, QStringLiteral("About"));
  for (const ScreenRow& row : ScreenTable()) {
    for (const HelpItem& help : row.help) {
      SCOPED_TRACE(testing::Message() << row.title << ", command " << IdOf(help.command));
      const QString dialog = QString::fromUtf8(help.dialog);
      const bool inMainMenu = help.command == MainMenuHelp(row);
      if (inMainMenu) ExpectDialogUntilOk(main_, help.command, dialog);
      AnalysisWindow* screen = OpenRow(row);
      const QList<QAction*> own = screen->MenuActions();
      const bool inOwnMenu = std::ranges::any_of(
          own, [&](QAction* item) { return item->data().toInt() == IdOf(help.command); });
      if (inOwnMenu) ExpectDialogUntilOk(screen, help.command, dialog);
      EXPECT_TRUE(inMainMenu || inOwnMenu);
      CloseScreens();
      EXPECT_EQ(Shared().WindowState, Screen::Main);
    }
  }
}

// A screen has no close control; a window manager's close request (a close event, as from
// a keyboard shortcut or a taskbar) leaves it open, on the first level and the second.
TEST_F(ShellTest, AWindowManagersCloseRequestLeavesAScreenOpen) {
  Click(main_, ButtonId::FrequencyChart);
  AnalysisWindow* select = AnalysisWindow::FirstLevel();
  ASSERT_NE(select, nullptr);
  EXPECT_FALSE(select->close());
  Settle();
  EXPECT_EQ(AnalysisWindow::FirstLevel(), select);
  EXPECT_TRUE(select->isVisible());
  EXPECT_EQ(Shared().WindowState, Screen::FrequencyChartSelectDate);

  Click(select, ButtonId::OpenSecondLevel);
  AnalysisWindow* chart = AnalysisWindow::SecondLevel();
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(chart->close());
  Settle();
  EXPECT_EQ(AnalysisWindow::SecondLevel(), chart);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(Shared().WindowState, Screen::FrequencyChart);
  EXPECT_FALSE(MainMenuEnabled());
}

TEST_F(ShellTest, ExitProgramClosesTheMainWindow) {
  Click(main_, ButtonId::FrequencyAnalyses);
  Click(main_, ButtonId::ExitProgram);
  EXPECT_NE(AnalysisWindow::Main(), nullptr) << "Exit Program must wait for the screen's Exit";
  Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  Click(main_, ButtonId::ExitProgram);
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
