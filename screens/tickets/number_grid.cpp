// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/number_grid.h"

#include <string>

#include "screens/tickets/number_pick.h"

namespace corvania {
namespace {

constexpr int kCellSide = kPickGridPitch - 3;  // the frame; 3 pixels between two cells
constexpr int kMarkInset = 4;

}  // namespace

void DrawNumberGrid(Dc& dc) {
  dc.SetTextColor(palette::DarkBlue);
  for (int number = 1; number <= 49; ++number) {
    const int x = PickGridX(number);
    const int y = PickGridY(number);
    FrameBox(dc, x, y, x + kCellSide, y + kCellSide, 2, palette::DarkBlue);
    const std::string label = std::to_string(number);
    dc.TextOut(x + (kCellSide - TextWidth(label)) / 2 + 1, y + (kCellSide - TextHeight()) / 2 + 1,
               label);
  }
}

void MarkGridNumber(Dc& dc, int number, Rgb colour) {
  const int x = PickGridX(number);
  const int y = PickGridY(number);
  FrameBox(dc, x + kMarkInset, y + kMarkInset, x + kCellSide - kMarkInset,
           y + kCellSide - kMarkInset, 3, colour);
}

void TextOutRight(Dc& dc, int right, int y, std::string_view text) {
  dc.TextOut(right - TextWidth(text), y, text);
}

}  // namespace corvania
