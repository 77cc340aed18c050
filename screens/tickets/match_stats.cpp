// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/match_stats.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>

#include "history/calendar.h"
#include "history/time_periods.h"

namespace corvania {

namespace {

// Bit n set for each number n of `numbers`; zeros fall on bit 0.
std::uint64_t MaskOf(std::span<const std::uint8_t> numbers) {
  std::uint64_t mask = 0;
  for (const std::uint8_t n : numbers) mask |= std::uint64_t{1} << n;
  return mask;
}

void AppendNumber(std::string& text, std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// Orders matches for the best-matches list: the class, and within "2 or fewer" the main
// numbers matched. Higher is better.
int MatchRank(const DrawMatch& match) {
  if (match.matchClass == MatchClass::TwoOrFewer) return match.mainMatched;
  return 2 + kMatchClasses - IndexOf(match.matchClass);
}

}  // namespace

std::string_view MatchClassName(MatchClass matchClass) {
  static constexpr std::array<std::string_view, kMatchClasses> kNames{"6", "5 + bonus", "5", "4",
                                                                      "3", "2 or fewer"};
  return kNames[IndexOf(matchClass)];
}

MatchClass ClassOf(int mainMatched, bool bonusMatched) {
  switch (mainMatched) {
    case 6: return MatchClass::Six;
    case 5: return bonusMatched ? MatchClass::FivePlusBonus : MatchClass::Five;
    case 4: return MatchClass::Four;
    case 3: return MatchClass::Three;
    default: return MatchClass::TwoOrFewer;
  }
}

std::uint32_t TicketsInClass(MatchClass matchClass) {
  // C(6,m)·C(43,6-m) for m = 6, 4, 3; C(6,5)·C(43,1) = 258 split 6 + 252 by the bonus.
  static constexpr std::uint32_t kSix = 1, kFivePlusBonus = 6, kFive = 252, kFour = 15 * 903,
                                 kThree = 20 * 12'341;
  switch (matchClass) {
    case MatchClass::Six: return kSix;
    case MatchClass::FivePlusBonus: return kFivePlusBonus;
    case MatchClass::Five: return kFive;
    case MatchClass::Four: return kFour;
    case MatchClass::Three: return kThree;
    case MatchClass::TwoOrFewer: break;
  }
  return kPossibleTickets - kSix - kFivePlusBonus - kFive - kFour - kThree;
}

double ClassProbability(MatchClass matchClass) {
  return static_cast<double>(TicketsInClass(matchClass)) / kPossibleTickets;
}

std::string GroupedDigits(std::uint64_t value) {
  std::string digits;
  AppendNumber(digits, value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

namespace {

// N = 13,983,816 / the tickets of the class, rounded to hundredths in whole numbers, so
// that the text is exact: round(100·N / k); whole when the class divides evenly.
std::string OddsNumber(MatchClass matchClass, bool grouped) {
  const std::uint64_t winning = TicketsInClass(matchClass);
  const std::uint64_t hundredths = (std::uint64_t{kPossibleTickets} * 100 + winning / 2) / winning;
  std::string text;
  if (grouped) {
    text = GroupedDigits(hundredths / 100);
  } else {
    AppendNumber(text, hundredths / 100);
  }
  if (kPossibleTickets % winning != 0) {
    const std::uint64_t cents = hundredths % 100;
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

}  // namespace

std::string OddsText(MatchClass matchClass) { return "1 in " + OddsNumber(matchClass, true); }

std::string OddsNumberText(MatchClass matchClass) { return OddsNumber(matchClass, false); }

std::string FixedText(double value, int minDecimals, int significant) {
  int decimals = minDecimals;
  if (value > 0) {
    const int leading = static_cast<int>(std::floor(std::log10(value)));
    decimals = std::clamp(significant - 1 - leading, minDecimals, 9);
  }
  char digits[64];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  return std::string(digits, end);
}

std::string GroupedFixedText(double value, int minDecimals, int significant) {
  std::string text = FixedText(value, minDecimals, significant);
  const std::size_t point = std::min(text.find('.'), text.size());
  for (std::size_t at = point; at > 3; at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

MatchStats CheckNumbers(std::span<const DrawRecord> archive, const Ticket& picked, int timePeriod) {
  const std::uint64_t pickedMask = MaskOf(picked);
  assert(std::popcount(pickedMask) == kTicketSize && (pickedMask & 1) == 0 &&
         (pickedMask >> 50) == 0);
  // The class and the rank of every (main numbers matched, bonus matched), looked up rather
  // than branched on, since the matches of one draw to the next are all but random.
  struct Lookup {
    std::array<MatchClass, 14> matchClass{};
    std::array<int, 14> rank{};
  };
  static const Lookup kLookup = [] {
    Lookup lookup;
    for (int mainMatched = 0; mainMatched <= kTicketSize; ++mainMatched) {
      for (const bool bonus : {false, true}) {
        const DrawMatch match{0, mainMatched, bonus, ClassOf(mainMatched, bonus)};
        lookup.matchClass[2 * mainMatched + bonus] = match.matchClass;
        lookup.rank[2 * mainMatched + bonus] = MatchRank(match);
      }
    }
    return lookup;
  }();

  MatchStats stats;
  const int drawCount = static_cast<int>(archive.size());
  stats.firstDraw = PeriodFirstDraw(timePeriod, drawCount);
  stats.periodDraws = drawCount - stats.firstDraw;
  stats.best.reserve(kBestMatches + 1);
  // A match must rank above this to be listed: above no match at all, and once the list is
  // full, above its last.
  int listedAbove = 0;
  // Newest first, so that a match is listed after the newer ones that are as good.
  for (int draw = drawCount - 1; draw >= stats.firstDraw; --draw) {
    const DrawRecord& record = archive[draw];
    const std::uint64_t drawn = MaskOf(std::span<const std::uint8_t>(record).first(6));
    if (drawn == 1) continue;  // seven zeros: a draw whose numbers are not recorded
    ++stats.recordedDraws;
    const int mainMatched = std::popcount(drawn & pickedMask);
    const int bonusMatched = static_cast<int>((pickedMask >> record[6]) & 1);
    const int key = 2 * mainMatched + bonusMatched;
    ++stats.draws[IndexOf(kLookup.matchClass[key])];

    const int rank = kLookup.rank[key];
    if (rank <= listedAbove) continue;
    const auto place = std::find_if(stats.best.begin(), stats.best.end(),
                                    [rank](const auto& m) { return MatchRank(m) < rank; });
    stats.best.insert(place,
                      DrawMatch{draw, mainMatched, bonusMatched != 0, kLookup.matchClass[key]});
    if (stats.best.size() > kBestMatches) stats.best.pop_back();
    if (stats.best.size() == kBestMatches) listedAbove = MatchRank(stats.best.back());
  }
  std::ranges::sort(stats.best, std::ranges::greater{}, &DrawMatch::draw);
  for (const MatchClass matchClass : kAllMatchClasses) {
    stats.expected[IndexOf(matchClass)] = stats.recordedDraws * ClassProbability(matchClass);
  }
  return stats;
}

std::string MatchTableText(const MatchStats& stats) {
  std::string text = "Matched\tDraws\tExpected\n";
  for (const MatchClass matchClass : kAllMatchClasses) {
    text += MatchClassName(matchClass);
    text += '\t';
    AppendNumber(text, static_cast<std::uint64_t>(stats.draws[IndexOf(matchClass)]));
    text += '\t';
    text += FixedText(stats.expected[IndexOf(matchClass)], 2, 3);
    text += '\n';
  }
  return text;
}

std::string BestMatchesText(const MatchStats& stats, std::span<const DrawRecord> archive) {
  std::string text = "Date\tMatched\tNumbers\tBonus\n";
  for (const DrawMatch& match : stats.best) {
    const DrawRecord& record = archive[match.draw];
    text += IsoDateText(DateOfDraw(match.draw));
    text += '\t';
    if (match.matchClass == MatchClass::TwoOrFewer) {
      AppendNumber(text, static_cast<std::uint64_t>(match.mainMatched));
    } else {
      text += MatchClassName(match.matchClass);
    }
    text += '\t';
    for (int i = 0; i < 6; ++i) {
      if (i > 0) text += ' ';
      AppendNumber(text, record[i]);
    }
    text += '\t';
    AppendNumber(text, record[6]);
    text += '\n';
  }
  return text;
}

}  // namespace corvania
