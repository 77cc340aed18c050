#pragma once
// Enter New Data: the seven numbers of the draw chosen on the calendar underneath, edited
// with the mouse on a grid of the numbers 1..49, and saved.

#include "screens/entry/entry_edit.h"
#include "shell/analysis_window.h"

class QString;

namespace corvania {

class EnterNewDataWindow : public AnalysisWindow {
 public:
  EnterNewDataWindow(AnalysisWindow* parent, const ScreenRow& row);

  // The static layer, then the values, selection frames and validity message.
  void Paint(Dc& dc) override;
  // "Save New Data and Exit" saves a complete draw and leaves; every other button is the
  // base type's.
  void HandleButton(ButtonId id) override;
  void OnLeftButtonDown(int x, int y) override;
  void OnRightButtonDown(int x, int y) override;

 protected:
  // cmEntryClick: applies the last click and redraws what it changes.
  void OnInternalCommand(Command command) override;

 private:
  void RecordClick(int x, int y, bool isBonus);
  void SaveAndExit();
  void ShowNotSaved(const QString& reason);
};

}  // namespace corvania
