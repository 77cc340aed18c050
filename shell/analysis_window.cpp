#include "shell/analysis_window.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>
#include <span>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "history/navigation.h"
#include "shell/picture_name.h"
#include "shell/surface.h"

namespace corvania {
namespace {

QPointer<AnalysisWindow> mainWindow;
QPointer<AnalysisWindow> firstLevel;
QPointer<AnalysisWindow> secondLevel;

constexpr std::array<int, 8> kGoCommands{301, 302, 303, 304, 401, 402, 403, 404};

constexpr std::array<ButtonSpec, 11> kMainButtons{{
    {1000, "Frequency Analyses", 10, 260, 229, 35},
    {1001, "Regression Analyses", 30, 295, 229, 35},
    {1002, "Conjunction Analyses", 50, 330, 229, 35},
    {1003, "\"OVERDUE\" Chart", 70, 365, 229, 35},
    {1004, "Frequency Chart", 90, 400, 229, 35},
    {1005, "Patterns", 399, 260, 229, 35},
    {1008, "Skipping Habit Table", 379, 295, 229, 35},
    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
    {1009, "Random Generator", 319, 400, 229, 35},
    {1010, "Exit Program", 259, 260, 120, 70},
}};

// Help commands and the dialog each shows.
struct HelpDialog {
  int command;
  const char* resource;
};
constexpr std::array<HelpDialog, 16> kHelpDialogs{{
    {109, "DIALOG_1"},
    {110, "DIALOG_2"},
    {111, "DIALOG_3"},
    {112, "DIALOG_4"},
    {113, "DIALOG_5"},
    {114, "DIALOG_6"},
    {115, "DIALOG_7"},
    {116, "DIALOG_8"},
    {117, "DIALOG_9"},
    {118, "DIALOG_0"},
    {1131, "DIALOG_5a"},
    {1132, "DIALOG_5b"},
    {1151, "DIALOG_7a"},
    {1152, "DIALOG_7b"},
    {1161, "DIALOG_8a"},
    {1162, "DIALOG_8b"},
}};

// The window state each main-window button opens.
int StateOpenedBy(int button) {
  switch (button) {
    case 1000: return 1;
    case 1001: return 2;
    case 1002: return 3;
    case 1003: return 4;
    case 1004: return 5;
    case 1005: return 6;
    case 1006: return 7;
    case 1007: return 8;
    case 1008: return 9;
    case 1009: return 10;
    default: return 0;
  }
}

}  // namespace

// One row of a handler table: the ids first..last go to `handle`.
struct AnalysisWindow::Handler {
  int first, last;
  void (AnalysisWindow::*handle)(int id);
};

namespace {
using Self = AnalysisWindow;
}  // namespace

QString ScreenTitle(int windowState) {
  static const std::array<const char*, 14> titles{
      "Corvania Lottery Analyzer",
      "Frequency Analyzer",
      "Regression Analyzer",
      "Conjunction Analyzer",
      "\"OVERDUE\" Chart",
      "Frequency Chart - Select Date",
      "Patterns",
      "Enter New or Change Old Data - Select Date",
      "Archives - Trend Graph Select Date",
      "Skipping Habit Table",
      "Random Numbers Generator",
      "Frequency Chart",
      "Trend Graph",
      "Enter New Data",
  };
  if (windowState < 0 || windowState >= static_cast<int>(titles.size())) return {};
  return QString::fromUtf8(titles[static_cast<std::size_t>(windowState)]);
}

AnalysisWindow::AnalysisWindow(const QString& title) : PlatformWindow(nullptr, title) {
  mainWindow = this;
  bitmap_ = QImage(":/bitmap_1.xpm").convertToFormat(QImage::Format_RGB32);
  CreateButtons(*this, kMainButtons);
  LoadMenu("menum");
  Shared().WindowState = 0;
  BuildWorkTable(History());
  GenerateRandomSet();
  Shared().TestedNumber = 1;
  Shared().BonusMode = 7;
}

AnalysisWindow::AnalysisWindow(AnalysisWindow* parent, const QString& title)
    : PlatformWindow(parent, title) {
  if (parent == mainWindow) {
    firstLevel = this;
  } else {
    secondLevel = this;
  }
}

AnalysisWindow* AnalysisWindow::Main() { return mainWindow; }
AnalysisWindow* AnalysisWindow::FirstLevel() { return firstLevel; }
AnalysisWindow* AnalysisWindow::SecondLevel() { return secondLevel; }

AnalysisWindow* AnalysisWindow::TopMost() {
  if (secondLevel) return secondLevel;
  if (firstLevel) return firstLevel;
  return mainWindow;
}

void AnalysisWindow::SetScreenStyle() {
  // The platform window already is an owned popup with a caption bar at its parent's
  // position; its client area is 640 by 440 under the menu bar.
}

void AnalysisWindow::Paint(Dc& dc) {
  if (!bitmap_.isNull()) DrawBitmap(dc, 250, 40, bitmap_);
}

void AnalysisWindow::OnDestroy() {
  bitmap_ = QImage();
  // A closed screen is no longer open, even before Qt deletes its object.
  if (this == secondLevel) secondLevel = nullptr;
  if (this == firstLevel) firstLevel = nullptr;
  if (this == mainWindow) {
    mainWindow = nullptr;
    QCoreApplication::quit();
  }
}

QString AnalysisWindow::SuggestedPictureName() const {
  return PictureFileName(windowTitle(), Shared(), Calendar().DrawCursor);
}

void AnalysisWindow::OnButton(int id) {
  static constexpr Handler table[] = {
      {1000, 1009, &Self::OpenScreen},
      {1010, 1010, &Self::ExitProgram},
      {1011, 1012, &Self::SetBonusMode},
      {1013, 1013, &Self::ExitToMain},
      {1015, 1016, &Self::StepTestedNumber},
      {1017, 1017, &Self::ExitSecondLevel},
      {1019, 1019, &Self::GenerateNewRandomNumbers},
      {1020, 1020, &Self::OpenSecondLevel},
      {1021, 1026, &Self::MoveCalendar},
  };
  Dispatch(table, id);
}

void AnalysisWindow::OnCommand(int id) {
  static constexpr Handler table[] = {
      {12, 12, &Self::ShowAbout},         {101, 106, &Self::SetTimePeriod},
      {109, 118, &Self::ShowHelp},        {1131, 1132, &Self::ShowHelp},
      {1151, 1152, &Self::ShowHelp},      {1161, 1162, &Self::ShowHelp},
      {301, 304, &Self::MoveCalendar},    {401, 404, &Self::MoveCalendar},
      {601, 649, &Self::SetTestedNumber}, {cmRedrawCalendar, cmEntryClick, &Self::InternalCommand},
  };
  Dispatch(table, id);
}

void AnalysisWindow::Dispatch(std::span<const Handler> table, int id) {
  for (const Handler& entry : table) {
    if (id >= entry.first && id <= entry.last) {
      (this->*entry.handle)(id);
      return;
    }
  }
}

void AnalysisWindow::FullRepaint() { Invalidate(QRect(QPoint(3, 3), QPoint(637, 394))); }

void AnalysisWindow::SendInternalCommand(int command) {
  // The command reaches the window that holds the focus, which is always the open screen
  // (or one of its buttons, which passes it to the screen): in effect the top-most window.
  if (AnalysisWindow* target = TopMost()) target->OnCommand(command);
}

void AnalysisWindow::OnInternalCommand(int) {}

void AnalysisWindow::GrayMainMenu(bool grayed) {
  if (!mainWindow) return;
  mainWindow->EnableMenuItem(12, !grayed);
  for (int command = 109; command <= 118; ++command) mainWindow->EnableMenuItem(command, !grayed);
}

void AnalysisWindow::OpenScreen(int id) {
  if (Shared().WindowState != 0) return;
  GrayMainMenu(true);
  AnalysisWindow* screen = CreateScreen(StateOpenedBy(id), this);
  if (screen != nullptr) screen->show();
}

void AnalysisWindow::ExitProgram(int) {
  if (Shared().WindowState != 0) return;
  close();
}

void AnalysisWindow::SetBonusMode(int id) {
  Shared().BonusMode = id == 1011 ? 7 : 6;
  ApplyRedrawRule();
}

void AnalysisWindow::StepTestedNumber(int id) {
  std::int16_t& tested = Shared().TestedNumber;
  if (id == 1015) {
    tested = tested <= 1 ? 49 : static_cast<std::int16_t>(tested - 1);
  } else {
    tested = tested >= 49 ? 1 : static_cast<std::int16_t>(tested + 1);
  }
  ApplyRedrawRule();
}

void AnalysisWindow::ApplyRedrawRule() {
  switch (Shared().WindowState) {
    case 6: SendInternalCommand(cmRedrawPatterns); break;
    case 9: SendInternalCommand(cmRedrawSkipping); break;
    default: FullRepaint(); break;
  }
}

void AnalysisWindow::RedrawAfterMenuSetting() {
  if (Shared().WindowState == 9) {
    SendInternalCommand(cmRedrawSkipping);
  } else {
    FullRepaint();
  }
}

void AnalysisWindow::ExitToMain(int) {
  if (Shared().WindowState >= 11) return;
  GrayMainMenu(false);
  Shared().WindowState = 0;
  CloseWindow();
}

void AnalysisWindow::ExitSecondLevel(int) {
  auto* parent = static_cast<AnalysisWindow*>(ParentWindow());
  if (parent == nullptr) return;
  for (int command : kGoCommands) parent->EnableMenuItem(command, true);
  std::int16_t& state = Shared().WindowState;
  switch (state) {
    case 11:
      state = 5;
      parent->EnableMenuItem(1131, true);
      break;
    case 12:
      state = 8;
      parent->EnableMenuItem(1161, true);
      break;
    case 13:
      state = 7;
      parent->EnableMenuItem(1151, true);
      break;
    default: break;
  }
  CloseWindow();
}

void AnalysisWindow::GenerateNewRandomNumbers(int) {
  FullRepaint();
  GenerateRandomSet();
}

void AnalysisWindow::OpenSecondLevel(int) {
  const int state = Shared().WindowState;
  int opens = 0;
  switch (state) {
    case 5:
      EnableMenuItem(1131, false);
      for (int command : kGoCommands) EnableMenuItem(command, false);
      opens = 11;
      break;
    case 7:
      EnableMenuItem(1151, false);
      opens = 13;
      break;
    case 8:
      EnableMenuItem(1161, false);
      for (int command : kGoCommands) EnableMenuItem(command, false);
      opens = 12;
      break;
    default: return;
  }
  if (AnalysisWindow* screen = CreateScreen(opens, this)) screen->show();
}

void AnalysisWindow::MoveCalendar(int id) {
  if (Shared().WindowState >= 11) return;
  if (NavigateCalendar(Calendar(), Shared().WindowState, id)) {
    SendInternalCommand(cmRedrawCalendar);
  }
}

void AnalysisWindow::ShowAbout(int) { ShowModalDialog("About"); }

void AnalysisWindow::SetTimePeriod(int id) {
  Shared().TimePeriod = static_cast<std::int16_t>(id - 100);
  RedrawAfterMenuSetting();
}

void AnalysisWindow::ShowHelp(int id) {
  for (const HelpDialog& help : kHelpDialogs) {
    if (help.command == id) {
      ShowModalDialog(QString::fromUtf8(help.resource));
      return;
    }
  }
}

void AnalysisWindow::SetTestedNumber(int id) {
  Shared().TestedNumber = static_cast<std::int16_t>(id - 600);
  RedrawAfterMenuSetting();
}

void AnalysisWindow::InternalCommand(int id) { OnInternalCommand(id); }

}  // namespace corvania
