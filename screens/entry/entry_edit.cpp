// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/entry/entry_edit.h"

#include <algorithm>
#include <cmath>

namespace corvania {
namespace {

// The click area: the grid's cells with the few pixels of band left of and above them.
inline constexpr int kClickLeft = 43, kClickRight = 323;
inline constexpr int kClickTop = 143, kClickBottom = 410;
inline constexpr double kBandLeft = 38, kBandWidth = 41;
inline constexpr double kBandTop = 140, kBandHeight = 39;

bool InGrid(int index) { return index >= 0 && index < kGridSize; }

// The main slot that holds `number`, or kMainSlots when none does.
int MainSlotOf(const DrawRecord& buffer, int number) {
  const auto mainEnd = buffer.begin() + kMainSlots;
  return static_cast<int>(std::find(buffer.begin(), mainEnd, number) - buffer.begin());
}

int ApplyBonusClick(DrawRecord& buffer, int number) {
  if (number == 0 || MainSlotOf(buffer, number) < kMainSlots) return 0;
  const int former = buffer[kBonusSlot];
  buffer[kBonusSlot] = static_cast<std::uint8_t>(number);
  return former == number ? 0 : former;
}

int ApplyMainClick(DrawRecord& buffer, int number) {
  int removed = 0;
  if (number != 0 && number != buffer[kBonusSlot]) {
    const int slot = MainSlotOf(buffer, number);
    if (slot < kMainSlots) {
      buffer[static_cast<std::size_t>(slot)] = 0;
      removed = number;
    } else if (const int empty = MainSlotOf(buffer, 0); empty < kMainSlots) {
      buffer[static_cast<std::size_t>(empty)] = static_cast<std::uint8_t>(number);
    }
  }
  std::sort(buffer.begin(), buffer.begin() + kMainSlots);
  return removed;
}

}  // namespace

EntryEditState& EntryEdit() {
  static EntryEditState state;
  return state;
}

bool ClickCounts(int x, int y) {
  return x >= kClickLeft && x <= kClickRight && y >= kClickTop && y <= kClickBottom;
}

int NumberAtClick(int x, int y) {
  const int column = static_cast<int>(std::trunc((x - kBandLeft) / kBandWidth));
  const int row = static_cast<int>(std::trunc((y - kBandTop) / kBandHeight));
  if (!InGrid(column) || !InGrid(row)) return 0;
  return kGridSize * column + row + 1;
}

int ApplyEntryClick(EntryEditState& entry) {
  const int number = NumberAtClick(entry.EntryClickX, entry.EntryClickY);
  int removed = 0;
  if (entry.EntryClickIsBonus) {
    removed = ApplyBonusClick(entry.EditBuffer, number);
    entry.EntryClickX = -1;  // used up: the main-number rules below see no click
    entry.EntryClickY = -1;
  } else {
    removed = ApplyMainClick(entry.EditBuffer, number);
  }
  entry.EditBufferValid = std::none_of(entry.EditBuffer.begin(), entry.EditBuffer.end(),
                                       [](std::uint8_t n) { return n == 0; });
  return removed;
}

}  // namespace corvania
