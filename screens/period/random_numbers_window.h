#pragma once
// The Random Numbers Generator: the six random numbers of RandomSet as large figures.

#include "shell/analysis_window.h"

namespace corvania {

class RandomGeneratorWindow : public AnalysisWindow {
 public:
  RandomGeneratorWindow(AnalysisWindow* parent, const QString& title);

  // The picture is not drawn yet.
  void Paint(Dc&) override {}
};

}  // namespace corvania
