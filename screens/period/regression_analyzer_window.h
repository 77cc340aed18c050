#pragma once
// The Regression Analyzer: the hits of the tested number over the last 208 draws and
// the trend of its drawing frequency in each of the five time periods.

#include "shell/analysis_window.h"

namespace corvania {

class RegressionAnalyzerWindow : public AnalysisWindow {
 public:
  RegressionAnalyzerWindow(AnalysisWindow* parent, const QString& title);

  // The picture is not drawn yet.
  void Paint(Dc&) override {}
};

}  // namespace corvania
