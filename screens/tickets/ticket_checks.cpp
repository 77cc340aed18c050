// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/ticket_checks.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "history/import_text.h"
#include "screens/tickets/ticket_files.h"
#include "screens/tickets/ticket_keep.h"

namespace corvania {
namespace {

using NumberMask = std::uint64_t;

NumberMask MaskOf(std::span<const std::uint8_t> numbers) {
  NumberMask mask = 0;
  for (const std::uint8_t n : numbers) mask |= NumberMask{1} << n;
  return mask;
}

std::string HitText(const TicketBook& book, const PrizeHit& hit) {
  std::string text = "Line " + std::to_string(hit.line + 1) + ", " +
                     TicketNumbersText(book.lines[static_cast<std::size_t>(hit.line)].numbers) +
                     ": " + std::string(MatchClassName(hit.matchClass)) + " matched on " +
                     PlainDrawDate(hit.draw);
  text += hit.prize ? ", a prize of " + GroupedAmountText(*hit.prize) + "."
                    : ", a prize whose amount is not set.";
  return text;
}

}  // namespace

std::vector<int> ChangedDraws(std::span<const DrawRecord> before,
                              std::span<const DrawRecord> after) {
  std::vector<int> changed;
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (k >= before.size() || before[k] != after[k]) changed.push_back(static_cast<int>(k));
  }
  return changed;
}

std::vector<PrizeHit> PrizeHitsOn(const TicketBook& book, std::span<const DrawRecord> archive,
                                  std::span<const int> draws) {
  std::vector<NumberMask> drawn(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const DrawRecord& record = archive[static_cast<std::size_t>(draws[i])];
    if (!IsZeroRecord(record)) drawn[i] = MaskOf(std::span(record).first(kTicketSize));
  }
  std::vector<PrizeHit> hits;
  for (std::size_t l = 0; l < book.lines.size(); ++l) {
    const TicketLine& line = book.lines[l];
    const NumberMask mine = MaskOf(line.numbers);
    const auto from = std::lower_bound(draws.begin(), draws.end(), line.firstDraw);
    for (auto at = from; at != draws.end(); ++at) {
      const int draw = *at;
      if (line.lastDraw && draw > *line.lastDraw) break;
      const auto i = static_cast<std::size_t>(at - draws.begin());
      if (drawn[i] == 0 || !PlaysOn(line.days, draw)) continue;
      const int matched = std::popcount(mine & drawn[i]);
      if (matched < 3) continue;
      const bool bonus = ((mine >> archive[static_cast<std::size_t>(draw)][kTicketSize]) & 1) != 0;
      const MatchClass matchClass = ClassOf(matched, bonus);
      hits.push_back({static_cast<int>(l), draw, matchClass, book.prizes.PrizeOf(matchClass)});
    }
  }
  std::sort(hits.begin(), hits.end(), [](const PrizeHit& a, const PrizeHit& b) {
    return a.draw != b.draw ? a.draw < b.draw : a.line < b.line;
  });
  return hits;
}

std::vector<PrizeHit> NewPrizeHits(const TicketBook& book, std::span<const DrawRecord> before,
                                   std::span<const DrawRecord> after) {
  const std::vector<int> changed = ChangedDraws(before, after);
  std::vector<PrizeHit> hits = PrizeHitsOn(book, after, changed);
  std::vector<int> held;  // the changed draws `before` holds, with other numbers
  for (const int draw : changed) {
    if (static_cast<std::size_t>(draw) < before.size()) held.push_back(draw);
  }
  const std::vector<PrizeHit> had = PrizeHitsOn(book, before, held);
  std::erase_if(hits, [&had](const PrizeHit& hit) { return std::ranges::count(had, hit) > 0; });
  return hits;
}

PrizeNotice NoticeOfHits(const TicketBook& book, std::span<const PrizeHit> hits) {
  PrizeNotice notice;
  if (hits.empty()) return notice;
  const bool oneDraw = hits.front().draw == hits.back().draw;
  if (hits.size() == 1) {
    notice.summary = "My Tickets: " + std::string(MatchClassName(hits.front().matchClass)) +
                     " matched on " + PlainDrawDate(hits.front().draw);
  } else {
    notice.summary =
        "My Tickets: " + std::to_string(hits.size()) + " prizes " +
        (oneDraw ? "on " + PlainDrawDate(hits.front().draw) : std::string("in the new draws"));
  }
  const std::size_t named = std::min(hits.size(), static_cast<std::size_t>(kNoticedHits));
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) notice.body += '\n';
    notice.body += HitText(book, hits[i]);
  }
  if (hits.size() > named) {
    notice.body += "\nAnd " + std::to_string(hits.size() - named) +
                   " more: My Tickets (More Analyses) shows them all.";
  }
  return notice;
}

}  // namespace corvania
