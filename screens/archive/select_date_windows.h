#pragma once
// The three select-date screens: a month calendar on which a draw is chosen before a
// second-level screen opens over it with button 1020. They share one picture.

#include "shell/analysis_window.h"

namespace corvania {

// The shared picture: the calendar panel with the month of the selected draw, and the
// date panel with its date and numbers. Navigation redraws only the calendar's changing
// parts, in place (cmRedrawCalendar).
class SelectDateWindow : public AnalysisWindow {
 public:
  void Paint(Dc& dc) override;

 protected:
  SelectDateWindow(AnalysisWindow* parent, const ScreenRow& row,
                   std::span<const ButtonSpec> buttons);
  void OnInternalCommand(Command command) override;
};

// Chooses the end draw of the Frequency Chart; opens on the last draw.
class FrequencyChartSelectWindow : public SelectDateWindow {
 public:
  FrequencyChartSelectWindow(AnalysisWindow* parent, const ScreenRow& row);
};

// Chooses one of the last 208 draws, or the next draw, for Enter New Data; opens on the
// newest draw.
class EntrySelectWindow : public SelectDateWindow {
 public:
  EntrySelectWindow(AnalysisWindow* parent, const ScreenRow& row);
};

// Chooses the start draw of the Trend Graph; opens on the first draw.
class TrendGraphSelectWindow : public SelectDateWindow {
 public:
  TrendGraphSelectWindow(AnalysisWindow* parent, const ScreenRow& row);
};

}  // namespace corvania
