#pragma once
// The shared settings and window state, module-level: they outlive the screens.

#include <array>
#include <cstdint>

namespace corvania {

struct SharedSettings {
  // 0 main window only, 1..10 a first-level screen, 11..13 a second-level screen.
  std::int16_t WindowState = 0;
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

// Internal commands: sent to the open screen and handled before the sender continues.
inline constexpr int cmRedrawCalendar = 11115;
inline constexpr int cmRedrawPatterns = 11116;
inline constexpr int cmRedrawSkipping = 11117;
inline constexpr int cmEntryClick = 11118;

}  // namespace corvania
