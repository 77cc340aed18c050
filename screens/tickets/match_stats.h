// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Check My Numbers: how six picked numbers would have done in the recorded draws of a time
// period, next to what chance expects; and the prize classes with their exact odds, which
// the Ticket Maker shows too.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/draw_store.h"

namespace corvania {

// Six different numbers 1..49, ascending.
inline constexpr int kTicketSize = 6;
using Ticket = std::array<std::uint8_t, kTicketSize>;

// C(49,6): every ticket of six numbers out of 49.
inline constexpr std::uint32_t kPossibleTickets = 13'983'816;

// How a ticket did in a draw, best first. The bonus number counts only beside five main
// numbers: the ticket's sixth number is then one of the 43 numbers not drawn as main
// numbers, and the bonus, drawn from those 43, is that one in 1 case of 43.
enum class MatchClass : std::uint8_t { Six, FivePlusBonus, Five, Four, Three, TwoOrFewer };
inline constexpr int kMatchClasses = 6;
inline constexpr std::array<MatchClass, kMatchClasses> kAllMatchClasses{
    MatchClass::Six,  MatchClass::FivePlusBonus, MatchClass::Five,
    MatchClass::Four, MatchClass::Three,         MatchClass::TwoOrFewer};
// The classes that win a prize: all but "2 or fewer".
inline constexpr std::span<const MatchClass> kPrizeClasses{kAllMatchClasses.data(),
                                                           kMatchClasses - 1};

constexpr int IndexOf(MatchClass matchClass) { return static_cast<int>(matchClass); }

// "6", "5 + bonus", "5", "4", "3", "2 or fewer".
std::string_view MatchClassName(MatchClass matchClass);

// The class of a ticket with `mainMatched` (0..6) of a draw's main numbers, and with or
// without the draw's bonus number among its own.
MatchClass ClassOf(int mainMatched, bool bonusMatched);

// How many of the 13,983,816 possible tickets fall into the class in any one draw:
// C(6,m)·C(43,6-m) for m main numbers matched, the five-matches split into the 6 tickets
// whose sixth number is the bonus and the 252 whose sixth is not. The six classes add up
// to every ticket.
std::uint32_t TicketsInClass(MatchClass matchClass);
// The chance of the class for one ticket in one draw: TicketsInClass / 13,983,816.
double ClassProbability(MatchClass matchClass);

// The odds of one ticket in one draw as "1 in N": N = 13,983,816 / TicketsInClass,
// with thousands separators, whole when it divides evenly, else rounded to hundredths:
// "1 in 13,983,816", "1 in 2,330,636", "1 in 55,491.33", "1 in 1,032.40", "1 in 56.66".
std::string OddsText(MatchClass matchClass);
// The N of OddsText without separators, for copying: "13983816", "55491.33".
std::string OddsNumberText(MatchClass matchClass);

// `value` in decimal with a comma between each group of three digits: "13,983,816".
std::string GroupedDigits(std::uint64_t value);

// A non-negative value in fixed notation, never in the user's locale: at least
// `minDecimals` decimals, and more (up to 9) until `significant` digits show.
// FixedText(807.628, 2, 3) is "807.63", FixedText(0.0000588, 2, 3) is "0.0000588".
std::string FixedText(double value, int minDecimals, int significant);
// FixedText with its whole part grouped as GroupedDigits groups it, for a picture that
// shows it beside grouped counts: "21,448,254.48".
std::string GroupedFixedText(double value, int minDecimals, int significant);

// One draw of the period with the picked numbers laid against it.
struct DrawMatch {
  int draw = 0;  // index into DrawArchive
  int mainMatched = 0;
  bool bonusMatched = false;  // the draw's bonus number is one of the picked numbers
  MatchClass matchClass = MatchClass::TwoOrFewer;
  friend bool operator==(const DrawMatch&, const DrawMatch&) = default;
};

// The best matches kept: the draws that matched best, by class, and within "2 or fewer" by
// the main numbers matched, 2 before 1; among equal matches the newer draw is kept. They
// are listed newest first. A draw that matched none of the picked numbers is no match and
// is never listed.
inline constexpr int kBestMatches = 10;

struct MatchStats {
  int firstDraw = 0;      // the period's first draw
  int periodDraws = 0;    // the period's draws, unrecorded ones included
  int recordedDraws = 0;  // n: the period's draws whose numbers are recorded
  // Indexed by IndexOf(class): in how many recorded draws the class happened, and how
  // many chance expects, n × ClassProbability; the expected values add up to n.
  std::array<int, kMatchClasses> draws{};
  std::array<double, kMatchClasses> expected{};
  std::vector<DrawMatch> best;  // at most kBestMatches
};

// The picked numbers (six different numbers 1..49, in any order) against every recorded
// draw of `timePeriod` in `archive` (oldest first). Draws whose numbers are not recorded
// (seven zeros) are left out of every count and of n.
MatchStats CheckNumbers(std::span<const DrawRecord> archive, const Ticket& picked, int timePeriod);

// The table as tab-separated text for copying: the header line "Matched\tDraws\tExpected",
// then one line per class, best first: "5 + bonus\t1\t0.000353". Every line ends in '\n'.
std::string MatchTableText(const MatchStats& stats);

// The best matches as tab-separated text: the header line "Date\tMatched\tNumbers\tBonus",
// then one line per match, newest first: "1995-03-03\t4\t5 16 20 22 26 38\t13". Matched is
// the class's name, or for "2 or fewer" the main numbers matched, 2 or 1.
std::string BestMatchesText(const MatchStats& stats, std::span<const DrawRecord> archive);

}  // namespace corvania
