#pragma once
// The Frequency Analyzer: how many times each number was drawn in the chosen time
// period, as a bar chart.

#include "shell/analysis_window.h"

namespace corvania {

class FrequencyAnalyzerWindow : public AnalysisWindow {
 public:
  FrequencyAnalyzerWindow(AnalysisWindow* parent, const QString& title);

  // The picture is not drawn yet.
  void Paint(Dc&) override {}
};

}  // namespace corvania
