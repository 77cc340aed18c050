// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The draw being edited on the Enter New Data screen and the rules of a click on its grid
// of the numbers 1..49, kept apart from the drawing so that the rules stand on their own.

#include <cstdint>

#include "history/draw_store.h"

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

// EditBuffer: main slots 0..5, then the bonus slot.
inline constexpr int kMainSlots = 6;
inline constexpr int kBonusSlot = 6;

// The grid: number n (1..49) stands in column (n - 1) / 7 and row (n - 1) % 7, so each
// column holds seven numbers from top to bottom.
inline constexpr int kGridSize = 7;
inline constexpr int GridColumn(int number) { return (number - 1) / kGridSize; }
inline constexpr int GridRow(int number) { return (number - 1) % kGridSize; }

// Whether a click at client (x,y) lies in the grid's click area; other clicks are ignored.
bool ClickCounts(int x, int y);

// The number whose click band holds (x,y): bands 41 pixels wide from x = 38 and 39 high
// from y = 140, the divisions truncated toward zero. 0 when the column or the row is not
// 0..6.
int NumberAtClick(int x, int y);

// Applies the last click to EditBuffer, then recomputes EditBufferValid.
// A right click makes its number the bonus unless it is a main number, and is used up
// either way (its coordinates become -1). A left click leaves the bonus number alone,
// deselects a main number, and otherwise puts its number into the first empty main slot
// (none free: nothing happens); the main slots are then sorted ascending.
// Returns the number whose selection frame the click took away (the former bonus number
// or the deselected number), or 0.
int ApplyEntryClick(EntryEditState& entry);

}  // namespace corvania
