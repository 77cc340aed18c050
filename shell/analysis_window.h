#pragma once
// AnalysisWindow: the one window type of the program. It holds every button, menu and
// internal-command handler; the main window is an AnalysisWindow itself and every screen
// is a subclass with its own constructor and paint routine. Handlers read WindowState to
// know which screen is open.

#include <span>

#include "shell/platform.h"
#include "shell/settings.h"

namespace corvania {

class AnalysisWindow : public PlatformWindow {
  Q_OBJECT
 public:
  // The main window: its buttons and menu, and the shared state set up at start.
  explicit AnalysisWindow(const QString& title);

  // The main window's picture; every screen overrides it.
  void Paint(Dc& dc) override;

  // The platform passes the ids as int.
  void OnButton(int id) final { HandleButton(static_cast<ButtonId>(id)); }
  void OnCommand(int id) final { HandleCommand(static_cast<Command>(id)); }
  virtual void HandleButton(ButtonId id);
  void HandleCommand(Command id);

  QPushButton* Button(ButtonId id) const { return PlatformWindow::Button(IdOf(id)); }
  void EnableMenuItem(Command command, bool enabled) {
    PlatformWindow::EnableMenuItem(IdOf(command), enabled);
  }
  bool IsMenuItemEnabled(Command command) const {
    return PlatformWindow::IsMenuItemEnabled(IdOf(command));
  }
  // Named after the window and the settings its picture shows.
  QString SuggestedPictureName() const override;

  // Invalidates the picture area (3,3)-(637,394) without erasing it.
  void FullRepaint();
  // Sends an internal command to the open screen and returns once it is handled.
  static void SendInternalCommand(Command command);

  // The main window and the open screens of each level (null when none is open).
  static AnalysisWindow* Main();
  static AnalysisWindow* FirstLevel();
  static AnalysisWindow* SecondLevel();
  // The top-most open window: the second-level screen, else the first-level, else main.
  static AnalysisWindow* TopMost();

 protected:
  // A screen: an owned popup of `parent`. The screen's constructor sets WindowState and
  // creates its buttons and menu.
  AnalysisWindow(AnalysisWindow* parent, const QString& title);

  void OnDestroy() override;

  // Internal commands 11115..11118, handled by the screens that define them; the base
  // type ignores them.
  virtual void OnInternalCommand(Command command);

  // Sets the style every screen has: an owned popup with a caption bar at (0,0), 640 by
  // 480 pixels, covering its parent.
  void SetScreenStyle();

 private:
  template <typename Id>
  struct Handler;
  template <typename Id>
  void Dispatch(std::span<const Handler<Id>> table, Id id);

  // Button handlers.
  void OpenScreen(ButtonId id);
  void ExitProgram(ButtonId id);
  void SetBonusMode(ButtonId id);
  void ExitToMain(ButtonId id);
  void StepTestedNumber(ButtonId id);
  void ExitSecondLevel(ButtonId id);
  void GenerateNewRandomNumbers(ButtonId id);
  void OpenSecondLevel(ButtonId id);
  void MoveCalendarByButton(ButtonId id);
  // Command handlers.
  void ShowAbout(Command id);
  void SetTimePeriod(Command id);
  void ShowHelp(Command id);
  void SetTestedNumber(Command id);
  void MoveCalendarByCommand(Command id);
  void InternalCommand(Command id);
  void MoveCalendar(int control);

  // The redraw rule of the bonus and tested-number buttons.
  void ApplyRedrawRule();
  // After a time period or tested number chosen from the menu.
  void RedrawAfterMenuSetting();
  void GrayMainMenu(bool grayed);

  QImage bitmap_;  // the main window's picture; null on every screen
};

// Constructs the screen of `windowState` with its title, as an owned popup of `parent`;
// defined with the screens.
AnalysisWindow* CreateScreen(Screen windowState, AnalysisWindow* parent);
// The title of the screen of `windowState`.
QString ScreenTitle(Screen windowState);

}  // namespace corvania
