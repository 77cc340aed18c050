// SPDX-License-Identifier: GPL-3.0-or-later
// The screen table against the menu and dialog resources, and the table's reach: a screen
// opened from an item of the main window's menu.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "screens/screen_table.h"
#include "shell/analysis_window.h"
#include "shell/resources.h"
#include "shell/surface.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// The command ids of every item of a menu resource.
std::set<Command> MenuCommands(const char* menu) {
  std::set<Command> commands;
  const MenuResource* resource = FindMenu(QString::fromUtf8(menu));
  if (resource == nullptr) return commands;
  auto collect = [&](auto& self, const std::vector<MenuNode>& nodes) -> void {
    for (const MenuNode& node : nodes) {
      if (node.kind == MenuNode::Kind::Item) commands.insert(static_cast<Command>(node.command));
      self(self, node.children);
    }
  };
  collect(collect, resource->popups);
  return commands;
}

TEST(ScreenTable, EveryRowsMenuAndHelpDialogsAreResources) {
  std::set<Screen> states;
  for (const ScreenRow& row : ScreenTable()) {
    SCOPED_TRACE(row.title);
    EXPECT_TRUE(states.insert(row.state).second) << "state " << NumberOf(row.state) << " twice";
    ASSERT_NE(FindMenu(QString::fromUtf8(row.menu)), nullptr) << row.menu;
    const std::set<Command> own = MenuCommands(row.menu);
    const std::set<Command> main = MenuCommands("menum");
    for (const HelpItem& help : row.help) {
      EXPECT_NE(FindDialog(QString::fromUtf8(help.dialog)), nullptr) << help.dialog;
      const bool inMenu = help.command == row.mainMenuHelp ? main.contains(help.command)
                                                           : own.contains(help.command);
      EXPECT_TRUE(inMenu) << "help item " << IdOf(help.command) << " is in no menu";
    }
    if (row.mainMenuHelp != Command::None) {
      EXPECT_EQ(FindHelp(ScreenTable(), row.mainMenuHelp)->command, row.mainMenuHelp);
    }
    EXPECT_EQ(row.create == nullptr, row.state == Screen::Main);
  }
}

TEST(ScreenTable, TheMainMenusHelpItemsEachBelongToAScreen) {
  for (const Command command : MenuCommands("menum")) {
    if (command == Command::About) continue;
    int owners = 0;
    for (const ScreenRow& row : ScreenTable()) owners += row.mainMenuHelp == command;
    EXPECT_EQ(owners, 1) << "main menu item " << IdOf(command);
  }
}

TEST(ScreenTable, ParentsAndChildrenAgree) {
  for (const ScreenRow& row : ScreenTable()) {
    SCOPED_TRACE(row.title);
    if (row.child != Screen::Main) {
      const ScreenRow* child = FindScreen(ScreenTable(), row.child);
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child->parent, row.state);
      EXPECT_EQ(child->openedBy.button, ButtonId::OpenSecondLevel);
    }
    if (IsSecondLevel(row)) {
      const ScreenRow* parent = FindScreen(ScreenTable(), row.parent);
      ASSERT_NE(parent, nullptr);
      EXPECT_EQ(parent->child, row.state);
      EXPECT_FALSE(IsSecondLevel(*parent));
    }
  }
}

// A screen of the simplest kind, opened from an item of the main window's menu.
constexpr Screen kMenuScreen = static_cast<Screen>(40);
constexpr Command kOpenMenuScreen = static_cast<Command>(4001);
constexpr ButtonSpec kMenuScreenButtons[] = {{ButtonId::ExitToMain, "Exit", 507, 395, 125, 40}};

class MenuOpenedWindow : public AnalysisWindow {
 public:
  MenuOpenedWindow(AnalysisWindow* parent, const ScreenRow& row)
      : AnalysisWindow(parent, row, kMenuScreenButtons) {}
  void Paint(Dc& dc) override { FrameBox(dc, 1, 1, 636, 438, 3, palette::Red); }
};

AnalysisWindow* MakeMenuOpened(AnalysisWindow* parent, const ScreenRow& row) {
  return new MenuOpenedWindow(parent, row);
}

class MenuOpenedScreenTest : public ProgramTest {
 protected:
  void SetUp() override {
    screens_.assign(ScreenTable().begin(), ScreenTable().end());
    screens_.push_back({.state = kMenuScreen,
                        .title = "More Analyses",
                        .menu = "menu4",
                        .openedBy = {.command = kOpenMenuScreen},
                        .resetsTimePeriod = true,
                        .picture = {.bonus = true},
                        .create = MakeMenuOpened});
    ProgramTest::SetUp();
    OpenMain(screens_);
  }

  std::vector<ScreenRow> screens_;
};

TEST_F(MenuOpenedScreenTest, OpensFromTheMainMenuCommandAndExitsLikeAnyScreen) {
  Shared().TimePeriod = 3;
  main_->HandleCommand(kOpenMenuScreen);
  Settle();
  AnalysisWindow* screen = AnalysisWindow::FirstLevel();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Shared().WindowState, kMenuScreen);
  EXPECT_EQ(screen->windowTitle(), "More Analyses");
  EXPECT_EQ(Shared().TimePeriod, 1);
  EXPECT_FALSE(main_->IsMenuItemEnabled(Command::About));
  EXPECT_EQ(screen->SuggestedPictureName(), "more-analyses-bonus-included.png");

  // While it is open, neither the command nor a main-window button opens another screen.
  main_->HandleCommand(kOpenMenuScreen);
  Click(main_, ButtonId::FrequencyAnalyses);
  EXPECT_EQ(AnalysisWindow::FirstLevel(), screen);
  EXPECT_EQ(Shared().WindowState, kMenuScreen);

  Click(screen, ButtonId::ExitToMain);
  EXPECT_EQ(Shared().WindowState, Screen::Main);
  EXPECT_EQ(AnalysisWindow::FirstLevel(), nullptr);
  EXPECT_TRUE(main_->IsMenuItemEnabled(Command::About));
}

TEST_F(MenuOpenedScreenTest, TheCommandOpensNothingOnAScreen) {
  Click(main_, ButtonId::OverdueChart);
  AnalysisWindow* overdue = AnalysisWindow::FirstLevel();
  ASSERT_NE(overdue, nullptr);
  overdue->HandleCommand(kOpenMenuScreen);
  Settle();
  EXPECT_EQ(AnalysisWindow::FirstLevel(), overdue);
  EXPECT_EQ(Shared().WindowState, Screen::OverdueChart);
}

}  // namespace
}  // namespace corvania
