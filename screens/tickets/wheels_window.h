// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wheels: a pool of numbers clicked on the grid and a guarantee chosen from a menu; "Make
// Wheel" makes the lines on a worker thread while the window stays in use, then shows how
// many there are beside the lower bound, the proof of the guarantee, the exact comparison
// with as many random lines and the history over the chosen period. Wheels are imported
// from text files and exported to them; "Keep These Lines" keeps their lines in My Tickets.

#include <QTimer>

#include <cstdint>
#include <tuple>
#include <vector>

#include "screens/common/kept_result.h"
#include "screens/tickets/wheel_state.h"
#include "shell/app/analysis_window.h"

namespace corvania {

class WheelsWindow : public AnalysisWindow {
 public:
  WheelsWindow(AnalysisWindow* parent, const ScreenRow& row);

  void Paint(Dc& dc, const ScreenView& view) override;
  // "Make Wheel", "Cancel", "Clear Numbers" and "Keep These Lines"; every other button is
  // the base type's.
  void HandleButton(ButtonId id) override;
  // The guarantee and the wheel files; every other command is the base type's.
  void HandleCommand(Command id) override;
  // A click on the grid puts a number in the pool or takes it out.
  void OnLeftButtonDown(int x, int y) override;
  // The figures and the lines of the wheel shown; empty while there is none.
  std::string DataText() const override;
  QString PictureDescription() const override;
  // A wheel is being made, or checked.
  bool IsWorking() const override { return job_.Running(); }

 protected:
  // The job stops when the screen closes.
  void OnDestroy() override;

 private:
  // Starts `work`: the buttons and the progress line follow it.
  void StartJob(WheelJob::Work work);
  // Every tick while the job runs: its progress shown, its report taken once it is done.
  void FollowJob();
  void CancelJob();
  void ShowWorking();
  void MakeWheel();
  void ChooseGuarantee(Guarantee g);
  // The wheel's lines kept in My Tickets, on the terms asked for in the Keep dialog.
  void KeepLines();
  // Checks lines read from a file, on the pool of their numbers.
  void CheckImported(std::vector<NumberMask> lines);
  void ImportWheel();
  void ExportWheel();

  // The wheel's history over TimePeriod on the history as it is: worked out again only
  // when the history, the period or the wheel changed.
  const WheelHistory& HistoryOf(const ScreenView& view, const WheelReport& report) const;

  WheelJob job_;
  QTimer ticker_;
  using HistoryKey = std::tuple<std::uint64_t, int, std::vector<NumberMask>>;
  mutable KeptResult<HistoryKey, WheelHistory> history_;
};

}  // namespace corvania
