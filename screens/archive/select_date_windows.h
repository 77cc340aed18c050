#pragma once
// The three select-date screens: a month calendar on which a draw is chosen before a
// second-level screen opens over it with button 1020. They share one picture.

#include "shell/analysis_window.h"

namespace corvania {

// Chooses the end draw of the Frequency Chart; opens on the last draw.
class FrequencyChartSelectWindow : public AnalysisWindow {
 public:
  FrequencyChartSelectWindow(AnalysisWindow* parent, const QString& title);

  // The calendar is not drawn yet.
  void Paint(Dc&) override {}
};

// Chooses one of the last 208 draws, or the next draw, for Enter New Data; opens on the
// newest draw.
class EntrySelectWindow : public AnalysisWindow {
 public:
  EntrySelectWindow(AnalysisWindow* parent, const QString& title);

  // The calendar is not drawn yet.
  void Paint(Dc&) override {}
};

// Chooses the start draw of the Trend Graph; opens on the first draw.
class TrendGraphSelectWindow : public AnalysisWindow {
 public:
  TrendGraphSelectWindow(AnalysisWindow* parent, const QString& title);

  // The calendar is not drawn yet.
  void Paint(Dc&) override {}
};

}  // namespace corvania
