// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BonusMode is the number of bytes of a DrawRecord that are counted: 7 counts the bonus
// number with the six main numbers, 6 the main numbers only.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "history/draw_store.h"

namespace corvania {

// The counted numbers of a draw: its first `bonusMode` bytes.
inline std::span<const std::uint8_t> CountedNumbers(const DrawRecord& draw, int bonusMode) {
  return std::span<const std::uint8_t>(draw).first(static_cast<std::size_t>(bonusMode));
}

// Whether `number` is one of the counted numbers of `draw`.
inline bool IsCounted(const DrawRecord& draw, int number, int bonusMode) {
  const auto counted = CountedNumbers(draw, bonusMode);
  return std::find(counted.begin(), counted.end(), number) != counted.end();
}

// "Included" with BonusMode 7, else "Excluded": the word after "Bonus Numbers:".
constexpr std::string_view BonusText(int bonusMode) {
  return bonusMode == 7 ? "Included" : "Excluded";
}

}  // namespace corvania
