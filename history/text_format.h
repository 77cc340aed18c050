// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers shown as text are right-aligned in a fixed width with leading blanks.

#include <string>

namespace corvania {

// `text` with blanks added on the left up to `width` characters (never cut).
inline std::string PaddedLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// `value` in decimal, with leading blanks up to `width` characters (never cut).
inline std::string RightAligned(long value, std::size_t width) {
  return PaddedLeft(std::to_string(value), width);
}

// `text` with blanks added on the right up to `width` characters.
inline std::string PaddedRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace corvania
