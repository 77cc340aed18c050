#pragma once
// Push-button rows of the screens, as tables: id, caption and client-pixel rectangle.

#include <array>

#include "shell/platform.h"

namespace corvania {

// Bonus in/out and Exit with long captions (two blanks between words).
inline constexpr std::array<ButtonSpec, 3> kBonusButtonsWide{{
    {1011, "Bonus  Numbers  INCLUDED", 7, 395, 250, 40},
    {1012, "Bonus  Numbers  EXCLUDED", 257, 395, 250, 40},
    {1013, "Exit", 507, 395, 125, 40},
}};

// Bonus in/out and Exit with short captions.
inline constexpr std::array<ButtonSpec, 3> kBonusButtonsNarrow{{
    {1011, "Bonus # INCLUDED", 7, 395, 223, 40},
    {1012, "Bonus # EXCLUDED", 230, 395, 223, 40},
    {1013, "Exit", 453, 395, 179, 40},
}};

// Bonus in/out, the tested-number steppers and an exit button (1013 on a first-level
// screen, 1017 on a second-level one).
constexpr std::array<ButtonSpec, 5> NumberStepButtons(int exitId) {
  return {{
      {1011, "Bonus # INCLUDED", 7, 395, 153, 40},
      {1012, "Bonus # EXCLUDED", 160, 395, 153, 40},
      {1015, "Number DN", 313, 395, 106, 40},
      {1016, "Number UP", 419, 395, 106, 40},
      {exitId, "Exit", 525, 395, 107, 40},
  }};
}

}  // namespace corvania
