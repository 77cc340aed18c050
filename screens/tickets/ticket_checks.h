// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every new draw checked against the tickets played on it: the draws a change of the
// history brought in or changed (a draw saved or corrected, an import, a restore, a file
// taken in), the prizes the book's lines won on them, and what the desktop notice says of
// those prizes.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/draw_store.h"
#include "screens/tickets/match_stats.h"
#include "screens/tickets/ticket_book.h"

namespace corvania {

// The draws of `after` that `before` does not hold, or holds with other numbers, ascending.
std::vector<int> ChangedDraws(std::span<const DrawRecord> before,
                              std::span<const DrawRecord> after);

// A line of the book that won a prize class in a draw.
struct PrizeHit {
  int line = 0;  // index into the book's lines
  int draw = 0;
  MatchClass matchClass = MatchClass::Three;
  std::optional<Cents> prize{};  // none: the class's prize is not set
  friend bool operator==(const PrizeHit&, const PrizeHit&) = default;
};

// The prizes won by the lines of `book` in `draws` (ascending) of `archive`: each line in
// each of those draws it is played on whose numbers are recorded, by draw, then by line.
std::vector<PrizeHit> PrizeHitsOn(const TicketBook& book, std::span<const DrawRecord> archive,
                                  std::span<const int> draws);

// The prizes a change of the history from `before` to `after` brings: those of the draws
// it brought in or changed, less those a line already had in the same draw before the
// change (a correction that leaves a line's class as it was brings no new prize).
std::vector<PrizeHit> NewPrizeHits(const TicketBook& book, std::span<const DrawRecord> before,
                                   std::span<const DrawRecord> after);

// What a desktop notice says of prizes won: a summary line and its text.
struct PrizeNotice {
  std::string summary;
  std::string body;
};
// The notice of `hits` (one at least): one prize is named in the summary itself ("My
// Tickets: 4 matched on Friday February 28, 1997"), several are counted; the text names
// the first kNoticedHits with their lines and prizes, and how many more My Tickets shows.
inline constexpr int kNoticedHits = 5;
PrizeNotice NoticeOfHits(const TicketBook& book, std::span<const PrizeHit> hits);

}  // namespace corvania
