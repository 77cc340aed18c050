#pragma once
// Patterns: every drawing of the last 208 draws as a tick in its draw's column and its
// number's row, the indicated number's ticks highlighted.

#include "shell/analysis_window.h"

#include <cstdint>

namespace corvania {

class PatternsWindow : public AnalysisWindow {
 public:
  PatternsWindow(AnalysisWindow* parent, const QString& title);

  // The picture is not drawn yet.
  void Paint(Dc&) override {}

 private:
  // The y coordinate of an accepted click that the redraw has not applied yet;
  // kNoClick when none is pending.
  static constexpr std::int16_t kNoClick = -1;
  std::int16_t PatternsClickY = kNoClick;
};

}  // namespace corvania
