#pragma once
// Enter New Data: the seven numbers of the draw chosen on the calendar underneath, edited
// with the mouse on a grid of the numbers 1..49.

#include "history/draw_store.h"
#include "shell/analysis_window.h"

#include <cstdint>

namespace corvania {

// The draw being edited and the last click, module-level like all state of the program.
struct EntryEditState {
  // Elements 0..5 the main numbers, ascending, 0 for an empty slot (empty slots first);
  // element 6 the bonus number, 0 when there is none.
  DrawRecord EditBuffer{};
  // Client coordinates of the last click; EntryClickIsBonus when it was the right button.
  std::int16_t EntryClickX = 0;
  std::int16_t EntryClickY = 0;
  bool EntryClickIsBonus = false;
  // No slot of EditBuffer is 0.
  bool EditBufferValid = false;
};
EntryEditState& EntryEdit();

class EnterNewDataWindow : public AnalysisWindow {
 public:
  EnterNewDataWindow(AnalysisWindow* parent, const QString& title);

  // The grid is not drawn yet.
  void Paint(Dc&) override {}
};

}  // namespace corvania
