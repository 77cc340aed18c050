#pragma once
// The Conjunction Analyzer: how many times each number was drawn together with the
// tested number in the chosen time period; a click on a number tests that number.

#include "shell/analysis_window.h"

#include <cstdint>

namespace corvania {

class ConjunctionAnalyzerWindow : public AnalysisWindow {
 public:
  ConjunctionAnalyzerWindow(AnalysisWindow* parent, const QString& title);

  // The picture is not drawn yet.
  void Paint(Dc&) override {}

 private:
  // The x coordinate of the last accepted click, not yet turned into TestedNumber by a
  // paint; kNoClick when none is pending.
  static constexpr std::int16_t kNoClick = 1000;
  std::int16_t ConjunctionClickX = kNoClick;
};

}  // namespace corvania
