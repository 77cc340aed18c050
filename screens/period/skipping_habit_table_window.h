#pragma once
// The Skipping Habit Table: how often the tested number skipped each number of draws
// between two of its drawings in the chosen time period.

#include "shell/analysis_window.h"

namespace corvania {

class SkippingHabitTableWindow : public AnalysisWindow {
 public:
  SkippingHabitTableWindow(AnalysisWindow* parent, const QString& title);

  // The picture is not drawn yet.
  void Paint(Dc&) override {}
};

}  // namespace corvania
