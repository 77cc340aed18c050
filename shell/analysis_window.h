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

  void OnButton(int id) override;
  void OnCommand(int id) override;
  // Named after the window and the settings its picture shows.
  QString SuggestedPictureName() const override;

  // Invalidates the picture area (3,3)-(637,394) without erasing it.
  void FullRepaint();
  // Sends an internal command to the open screen and returns once it is handled.
  static void SendInternalCommand(int command);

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
  virtual void OnInternalCommand(int command);

  // Sets the style every screen has: an owned popup with a caption bar at (0,0), 640 by
  // 480 pixels, covering its parent.
  void SetScreenStyle();

 private:
  struct Handler;
  void Dispatch(std::span<const Handler> table, int id);

  // Button handlers.
  void OpenScreen(int id);
  void ExitProgram(int id);
  void SetBonusMode(int id);
  void ExitToMain(int id);
  void StepTestedNumber(int id);
  void ExitSecondLevel(int id);
  void GenerateNewRandomNumbers(int id);
  void OpenSecondLevel(int id);
  void MoveCalendar(int id);
  // Command handlers.
  void ShowAbout(int id);
  void SetTimePeriod(int id);
  void ShowHelp(int id);
  void SetTestedNumber(int id);
  void InternalCommand(int id);

  // The redraw rule of the bonus and tested-number buttons.
  void ApplyRedrawRule();
  // After a time period or tested number chosen from the menu.
  void RedrawAfterMenuSetting();
  void GrayMainMenu(bool grayed);

  QImage bitmap_;  // the main window's picture; null on every screen
};

// Constructs the screen of `windowState` (1..13) with its title, as an owned popup of
// `parent`; defined with the screens.
AnalysisWindow* CreateScreen(int windowState, AnalysisWindow* parent);
// The title of the screen of `windowState` (0 the main window).
QString ScreenTitle(int windowState);

}  // namespace corvania
