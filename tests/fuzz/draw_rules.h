// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a draw record, stated again here apart from the program's own check, so
// that the fuzz targets catch a fault in that check too.

#include <algorithm>
#include <cstdint>

#include "history/draw_store.h"

namespace corvania::fuzz {

// Seven zeros (a draw not recorded), or six main numbers rising from 1 to 49 and a bonus
// number from 1 to 49 that is none of them.
inline bool IsDrawOrZeros(const DrawRecord& r) {
  if (std::all_of(r.begin(), r.end(), [](std::uint8_t n) { return n == 0; })) return true;
  for (int i = 0; i < 7; ++i) {
    if (r[i] < 1 || r[i] > 49) return false;
  }
  for (int i = 0; i + 1 < 6; ++i) {
    if (r[i] >= r[i + 1]) return false;
  }
  for (int i = 0; i < 6; ++i) {
    if (r[i] == r[6]) return false;
  }
  return true;
}

}  // namespace corvania::fuzz
