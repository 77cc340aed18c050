// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// My Tickets' ledger as text: the tab-separated numbers that Ctrl+Shift+C, the event
// script's `data` and `corvania tickets --data` give, and the report in plain words and
// columns that `corvania tickets` prints. Counts are whole numbers, amounts have a point
// and two decimals, dates are written 1997-02-25.

#include <string>

#include "screens/tickets/line_worth.h"
#include "screens/tickets/ticket_book.h"
#include "screens/tickets/ticket_ledger.h"

namespace corvania {

// Five tables, each a header line and its rows, an empty line between them:
// - the lines: "line" (from 1), "numbers" (blank-separated), "label", "first", "last"
//   (empty: no end), "days", "price", "plays", "unrecorded", the six classes "6" to
//   "2 or fewer" (the checked plays in each), "best" (the best class, or for "2 or fewer"
//   the main numbers matched; empty without a checked play), "best date", "spent",
//   "won", "open prizes" (hits whose prize is open), "new plays";
// - the classes: "matched", "plays", "expected" (what chance expects over the checked
//   plays), "prize" and "won" (both empty where the prize is open);
// - the totals: "total", "value", one line each for lines, plays, unrecorded, checked,
//   spent, won, net, expected won, new draws, new plays, new won;
// - the series: "date", "spent", "won", "expected", summed on, one line per draw played;
// - what a line is worth in the next draw on the terms of `worth`: "worth", "value", one
//   line each for price, jackpot and lines sold (empty when not known or not given),
//   lambda, jackpot share, other prizes, jackpot part, value, net, break-even jackpot.
std::string LedgerData(const TicketBook& book, const TicketLedger& ledger,
                       const LineWorthInput& worth);

// The report of `corvania tickets`: the lines with their plays, best match, spent and
// won; the totals; each class beside what chance expects; what a line at the price of the
// line kept last is worth in the next draw. Every line ends in '\n'.
std::string LedgerReport(const TicketBook& book, const TicketLedger& ledger);

// What a line at `price` is worth, in words: "A line at 1.00 is worth 0.06 in the next
// draw ...", with the jackpot at which it breaks even, and that this is an expectation,
// not a forecast.
std::string LineWorthText(const LineWorth& worth, Cents price);

}  // namespace corvania
