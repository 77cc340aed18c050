#pragma once
// The shared settings and window state, module-level: they outlive the screens.

#include <array>
#include <cstdint>

#include "shell/ids.h"

namespace corvania {

struct SharedSettings {
  // The open screen: the main window only, a first-level screen or a second-level one.
  Screen WindowState = Screen::Main;
  // 1..6 while a period screen has been opened; 0 before.
  std::int16_t TimePeriod = 0;
  std::int16_t TestedNumber = 1;  // 1..49
  // How many bytes of a DrawRecord are counted: 7 with the bonus number, 6 without.
  std::int16_t BonusMode = 7;
};
SharedSettings& Shared();

// The six random numbers of the Random Numbers Generator, each 1..49, all different.
using RandomNumbers = std::array<std::uint8_t, 6>;
RandomNumbers& RandomSet();
// Fills RandomSet anew with a uniformly chosen set of six different numbers, in the
// order drawn, from a generator seeded with the time of day.
void GenerateRandomSet();

}  // namespace corvania
