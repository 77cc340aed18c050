/*
 * Runs the main window and the screens opened from it, at most two levels deep, and turns button
 * and menu ids into actions. An id enters through HandleButton or HandleCommand, is matched
 * against a table of id ranges by Dispatch, and reaches a handler that changes the shared state
 * and then asks for a redraw. Shared().WindowState decides what is allowed: handlers test it
 * before they open, close or move anything. Redraw requests for a particular screen travel as
 * internal commands to the top-most window. Opening a screen greys menu items that the matching
 * exit handler enables again, so the two sides have to be changed together.
 */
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

// The open window of each level, or null. QPointer also turns null by itself if Qt deletes the
// object, so a stale address is never returned.
QPointer<AnalysisWindow> mainWindow;
QPointer<AnalysisWindow> firstLevel;
QPointer<AnalysisWindow> secondLevel;

// Disabled on a date selection screen while its chart or graph is open, and enabled again by
// ExitSecondLevel.
constexpr std::array<Command, 8> kGoCommands{
    Command::GoBack100,    Command::GoBack200,    Command::GoBack500,    Command::GoBack1000,
    Command::GoForward100, Command::GoForward200, Command::GoForward500, Command::GoForward1000};

// The declared size has to match the rows: a larger one would compile and leave value-initialised
// buttons at the end.
constexpr std::array<ButtonSpec, 11> kMainButtons{{
    {ButtonId::FrequencyAnalyses, "Frequency Analyses", 10, 260, 229, 35},
    {ButtonId::RegressionAnalyses, "Regression Analyses", 30, 295, 229, 35},
    {ButtonId::ConjunctionAnalyses, "Conjunction Analyses", 50, 330, 229, 35},
    {ButtonId::OverdueChart, "\"OVERDUE\" Chart", 70, 365, 229, 35},
    {ButtonId::FrequencyChart, "Frequency Chart", 90, 400, 229, 35},
    {ButtonId::Patterns, "Patterns", 399, 260, 229, 35},
    {ButtonId::SkippingHabitTable, "Skipping Habit Table", 379, 295, 229, 35},
    {ButtonId::ArchivesAndTrend, "Archives and Trend Analyses", 359, 330, 229, 35},
    {ButtonId::EnterOrChangeData, "Enter New or Change Old Data", 339, 365, 229, 35},
    {ButtonId::RandomGenerator, "Random Generator", 319, 400, 229, 35},
    {ButtonId::ExitProgram, "Exit Program", 259, 260, 120, 70},
}};

// Help commands and the dialog each shows.
struct HelpDialog {
  Command command;
  const char* resource;
};
// ShowHelp searches this by command, so the order of the rows is free; a help command without a
// row shows no dialog.
constexpr std::array<HelpDialog, 16> kHelpDialogs{{
    {Command::HelpFrequencyAnalyzer, "DIALOG_1"},
    {Command::HelpRegressionAnalyzer, "DIALOG_2"},
    {Command::HelpConjunctionAnalyzer, "DIALOG_3"},
    {Command::HelpOverdueChart, "DIALOG_4"},
    {Command::HelpFrequencyChart, "DIALOG_5"},
    {Command::HelpPatterns, "DIALOG_6"},
    {Command::HelpEnterOrChangeData, "DIALOG_7"},
    {Command::HelpArchivesAndTrendGraph, "DIALOG_8"},
    {Command::HelpSkippingHabitTable, "DIALOG_9"},
    {Command::HelpRandomGenerator, "DIALOG_0"},
    {Command::HelpFrequencyChartSelectDate, "DIALOG_5a"},
    {Command::HelpFrequencyChartScreen, "DIALOG_5b"},
    {Command::HelpEnterOrChangeDataSelectDate, "DIALOG_7a"},
    {Command::HelpEnterNewData, "DIALOG_7b"},
    {Command::HelpTrendGraphSelectDate, "DIALOG_8a"},
    {Command::HelpTrendGraph, "DIALOG_8b"},
}};

// The window state each main-window button opens.
Screen StateOpenedBy(ButtonId button) {
  switch (button) {
    case ButtonId::FrequencyAnalyses: return Screen::FrequencyAnalyzer;
    case ButtonId::RegressionAnalyses: return Screen::RegressionAnalyzer;
    case ButtonId::ConjunctionAnalyses: return Screen::ConjunctionAnalyzer;
    case ButtonId::OverdueChart: return Screen::OverdueChart;
    case ButtonId::FrequencyChart: return Screen::FrequencyChartSelectDate;
    case ButtonId::Patterns: return Screen::Patterns;
    case ButtonId::EnterOrChangeData: return Screen::EnterDataSelectDate;
    case ButtonId::ArchivesAndTrend: return Screen::TrendGraphSelectDate;
    case ButtonId::SkippingHabitTable: return Screen::SkippingHabitTable;
    case ButtonId::RandomGenerator: return Screen::RandomNumbersGenerator;
    default: return Screen::Main;
  }
}

}  // namespace

// One row of a handler table: the ids first..last go to `handle`.
template <typename Id>
struct AnalysisWindow::Handler {
  // Both ends are included, so a range is right only while the ids between them stay together in
  // the enum; a new id put inside it goes to the same handler.
  Id first, last;
  void (AnalysisWindow::*handle)(Id id);
};

namespace {
using Self = AnalysisWindow;
}  // namespace

QString ScreenTitle(Screen windowState) {
  // Indexed by the number of the state, so the order must follow the Screen numbering. With 14
  // titles the valid states are 0 to 13; anything else gives an empty title.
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
  const int state = NumberOf(windowState);
  if (state < 0 || state >= static_cast<int>(titles.size())) return {};
  return QString::fromUtf8(titles[static_cast<std::size_t>(state)]);
}

// Builds the main window and sets the shared state that the other screens start from: no screen
// open, number 1 tested, the bonus included (7).
AnalysisWindow::AnalysisWindow(const QString& title) : PlatformWindow(nullptr, title) {
  mainWindow = this;
  bitmap_ = QImage(":/bitmap_1.xpm").convertToFormat(QImage::Format_RGB32);
  CreateButtons(*this, kMainButtons);
  LoadMenu("menum");
  Shared().WindowState = Screen::Main;
  BuildWorkTable(History());
  GenerateRandomSet();
  Shared().TestedNumber = 1;
  Shared().BonusMode = 7;
}

AnalysisWindow::AnalysisWindow(AnalysisWindow* parent, const QString& title)
    : PlatformWindow(parent, title) {
  // The level follows from the parent alone: a child of the main window is first level, a child of
  // any other window is second level.
  if (parent == mainWindow) {
    firstLevel = this;
  } else {
    secondLevel = this;
  }
}

AnalysisWindow* AnalysisWindow::Main() { return mainWindow; }
AnalysisWindow* AnalysisWindow::FirstLevel() { return firstLevel; }
AnalysisWindow* AnalysisWindow::SecondLevel() { return secondLevel; }

// Asks the deepest level first, since a second-level screen lies over the first-level one that
// opened it. Null when no window is open.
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
  // Only the main window's constructor loads the picture here, and OnDestroy empties it, hence the
  // test before drawing.
  if (!bitmap_.isNull()) DrawBitmap(dc, 250, 40, bitmap_);
}

void AnalysisWindow::OnDestroy() {
  bitmap_ = QImage();
  // A closed screen is no longer open, even before Qt deletes its object.
  if (this == secondLevel) secondLevel = nullptr;
  // Clearing the pointer at once makes TopMost fall back to the level below, so internal commands
  // no longer reach the closing screen.
  if (this == firstLevel) firstLevel = nullptr;
  if (this == mainWindow) {
    mainWindow = nullptr;
    // Losing the main window ends the event loop, and with it the program.
    QCoreApplication::quit();
  }
}

QString AnalysisWindow::SuggestedPictureName() const {
  return PictureFileName(windowTitle(), Shared(), Calendar().DrawCursor);
}

void AnalysisWindow::HandleButton(ButtonId id) {
  using B = ButtonId;
  static constexpr Handler<ButtonId> table[] = {
      {B::FrequencyAnalyses, B::RandomGenerator, &Self::OpenScreen},
      {B::ExitProgram, B::ExitProgram, &Self::ExitProgram},
      {B::BonusIncluded, B::BonusExcluded, &Self::SetBonusMode},
      {B::ExitToMain, B::ExitToMain, &Self::ExitToMain},
      {B::NumberDown, B::NumberUp, &Self::StepTestedNumber},
      {B::ExitSecondLevel, B::ExitSecondLevel, &Self::ExitSecondLevel},
      {B::GenerateRandomNumbers, B::GenerateRandomNumbers, &Self::GenerateNewRandomNumbers},
      {B::OpenSecondLevel, B::OpenSecondLevel, &Self::OpenSecondLevel},
      {B::OneDrawBack, B::LastEnteredDraw, &Self::MoveCalendarByButton},
  };
  // The id type is spelled out because an array argument cannot be deduced as a std::span.
  Dispatch<ButtonId>(table, id);
}

void AnalysisWindow::HandleCommand(Command id) {
  using C = Command;
  static constexpr Handler<Command> table[] = {
      {C::About, C::About, &Self::ShowAbout},
      {C::PastTwoYears, C::SinceFirstDraw, &Self::SetTimePeriod},
      {C::HelpFrequencyAnalyzer, C::HelpRandomGenerator, &Self::ShowHelp},
      {C::HelpFrequencyChartSelectDate, C::HelpFrequencyChartScreen, &Self::ShowHelp},
      {C::HelpEnterOrChangeDataSelectDate, C::HelpEnterNewData, &Self::ShowHelp},
      {C::HelpTrendGraphSelectDate, C::HelpTrendGraph, &Self::ShowHelp},
      {C::GoBack100, C::GoBack1000, &Self::MoveCalendarByCommand},
      {C::GoForward100, C::GoForward1000, &Self::MoveCalendarByCommand},
      {C::TestNumber1, C::TestNumber49, &Self::SetTestedNumber},
      {cmRedrawCalendar, cmEntryClick, &Self::InternalCommand},
  };
  Dispatch<Command>(table, id);
}

// The first row whose range holds the id wins and the search stops there. An id in no row is
// silently ignored.
template <typename Id>
void AnalysisWindow::Dispatch(std::span<const Handler<Id>> table, Id id) {
  for (const Handler<Id>& entry : table) {
    if (InRange(id, entry.first, entry.last)) {
      (this->*entry.handle)(id);
      return;
    }
  }
}

// QRect made from two points includes both corners, so this covers 635 by 392 pixels: 637 - 3 + 1
// wide and 394 - 3 + 1 high.
void AnalysisWindow::FullRepaint() { Invalidate(QRect(QPoint(3, 3), QPoint(637, 394))); }

void AnalysisWindow::SendInternalCommand(Command command) {
  // The command reaches the window that holds the focus, which is always the open screen
  // (or one of its buttons, which passes it to the screen): in effect the top-most window.
  if (AnalysisWindow* target = TopMost()) target->HandleCommand(command);
}

// The base type ignores internal commands; InternalCommand passes every one of them here.
void AnalysisWindow::OnInternalCommand(Command) {}

void AnalysisWindow::GrayMainMenu(bool grayed) {
  if (!mainWindow) return;
  mainWindow->EnableMenuItem(Command::About, !grayed);
  // Steps through the ids as integers, which needs the help commands between these two to be
  // numbered without gaps.
  for (int command = IdOf(Command::HelpFrequencyAnalyzer);
       command <= IdOf(Command::HelpRandomGenerator); ++command) {
    mainWindow->EnableMenuItem(static_cast<Command>(command), !grayed);
  }
}

void AnalysisWindow::OpenScreen(ButtonId id) {
  // Further clicks on the main buttons do nothing while another screen is the current state.
  if (Shared().WindowState != Screen::Main) return;
  GrayMainMenu(true);
  AnalysisWindow* screen = CreateScreen(StateOpenedBy(id), this);
  if (screen != nullptr) screen->show();
}

void AnalysisWindow::ExitProgram(ButtonId) {
  if (Shared().WindowState != Screen::Main) return;
  close();
}

void AnalysisWindow::SetBonusMode(ButtonId id) {
  // The mode is the count of numbers looked at per draw: 7 with the bonus, 6 without it.
  Shared().BonusMode = id == ButtonId::BonusIncluded ? 7 : 6;
  ApplyRedrawRule();
}

void AnalysisWindow::StepTestedNumber(ButtonId id) {
  // A reference, so the step is written straight to the shared state. The number wraps within 1 to
  // 49: down from 1 gives 49, up from 49 gives 1.
  std::int16_t& tested = Shared().TestedNumber;
  if (id == ButtonId::NumberDown) {
    tested = tested <= 1 ? 49 : static_cast<std::int16_t>(tested - 1);
  } else {
    tested = tested >= 49 ? 1 : static_cast<std::int16_t>(tested + 1);
  }
  ApplyRedrawRule();
}

// Used after a button changed a setting. Patterns and the skipping table get their own redraw
// command through the top-most window; elsewhere repainting this window is enough.
void AnalysisWindow::ApplyRedrawRule() {
  switch (Shared().WindowState) {
    case Screen::Patterns: SendInternalCommand(cmRedrawPatterns); break;
    case Screen::SkippingHabitTable: SendInternalCommand(cmRedrawSkipping); break;
    default: FullRepaint(); break;
  }
}

// Differs from ApplyRedrawRule in one case: on Patterns a menu setting only repaints the window,
// without cmRedrawPatterns.
void AnalysisWindow::RedrawAfterMenuSetting() {
  if (Shared().WindowState == Screen::SkippingHabitTable) {
    SendInternalCommand(cmRedrawSkipping);
  } else {
    FullRepaint();
  }
}

void AnalysisWindow::ExitToMain(ButtonId) {
  // States from FrequencyChart upward belong to second-level screens, which must go back through
  // ExitSecondLevel first.
  if (Shared().WindowState >= Screen::FrequencyChart) return;
  GrayMainMenu(false);
  // Back to Main before closing, as OpenScreen accepts a button only in that state.
  Shared().WindowState = Screen::Main;
  CloseWindow();
}

void AnalysisWindow::ExitSecondLevel(ButtonId) {
  // The menu items to restore belong to the date selection screen that opened this one, not to
  // this window.
  auto* parent = static_cast<AnalysisWindow*>(ParentWindow());
  if (parent == nullptr) return;
  for (Command command : kGoCommands) parent->EnableMenuItem(command, true);
  // A reference: the assignments below put the shared state back to the matching date selection,
  // for example TrendGraph to TrendGraphSelectDate.
  Screen& state = Shared().WindowState;
  switch (state) {
    case Screen::FrequencyChart:
      state = Screen::FrequencyChartSelectDate;
      parent->EnableMenuItem(Command::HelpFrequencyChartSelectDate, true);
      break;
    case Screen::TrendGraph:
      state = Screen::TrendGraphSelectDate;
      parent->EnableMenuItem(Command::HelpTrendGraphSelectDate, true);
      break;
    case Screen::EnterNewData:
      state = Screen::EnterDataSelectDate;
      parent->EnableMenuItem(Command::HelpEnterOrChangeDataSelectDate, true);
      break;
    default: break;
  }
  CloseWindow();
}

void AnalysisWindow::GenerateNewRandomNumbers(ButtonId) {
  // Asking for the repaint first works as long as Invalidate defers the painting; painting at once
  // would show the previous set.
  FullRepaint();
  GenerateRandomSet();
}

void AnalysisWindow::OpenSecondLevel(ButtonId) {
  // The date selection screen now showing decides which second-level screen opens. In any other
  // state nothing is greyed or opened.
  const Screen state = Shared().WindowState;
  Screen opens = Screen::Main;
  switch (state) {
    case Screen::FrequencyChartSelectDate:
      EnableMenuItem(Command::HelpFrequencyChartSelectDate, false);
      for (Command command : kGoCommands) EnableMenuItem(command, false);
      opens = Screen::FrequencyChart;
      break;
    case Screen::EnterDataSelectDate:
      EnableMenuItem(Command::HelpEnterOrChangeDataSelectDate, false);
      opens = Screen::EnterNewData;
      break;
    case Screen::TrendGraphSelectDate:
      EnableMenuItem(Command::HelpTrendGraphSelectDate, false);
      for (Command command : kGoCommands) EnableMenuItem(command, false);
      opens = Screen::TrendGraph;
      break;
    default: return;
  }
  if (AnalysisWindow* screen = CreateScreen(opens, this)) screen->show();
}

// Buttons and commands share one path as plain numbers, so their ids must stay distinct for
// NavigateCalendar to tell them apart.
void AnalysisWindow::MoveCalendarByButton(ButtonId id) { MoveCalendar(IdOf(id)); }
void AnalysisWindow::MoveCalendarByCommand(Command id) { MoveCalendar(IdOf(id)); }

void AnalysisWindow::MoveCalendar(int control) {
  // The calendar stands still while a second-level screen is open, so the date it was opened for
  // does not change under it.
  if (Shared().WindowState >= Screen::FrequencyChart) return;
  // The redraw is sent only when NavigateCalendar returns true.
  if (NavigateCalendar(Calendar(), NumberOf(Shared().WindowState), control)) {
    SendInternalCommand(cmRedrawCalendar);
  }
}

void AnalysisWindow::ShowAbout(Command) { ShowModalDialog("About"); }

void AnalysisWindow::SetTimePeriod(Command id) {
  Shared().TimePeriod = static_cast<std::int16_t>(TimePeriodOf(id));
  RedrawAfterMenuSetting();
}

void AnalysisWindow::ShowHelp(Command id) {
  for (const HelpDialog& help : kHelpDialogs) {
    if (help.command == id) {
      ShowModalDialog(QString::fromUtf8(help.resource));
      return;
    }
  }
}

void AnalysisWindow::SetTestedNumber(Command id) {
  // Takes the number straight from the chosen menu item, where StepTestedNumber moves by one from
  // the current value.
  Shared().TestedNumber = static_cast<std::int16_t>(TestedNumberOf(id));
  RedrawAfterMenuSetting();
}

void AnalysisWindow::InternalCommand(Command id) { OnInternalCommand(id); }

}  // namespace corvania
