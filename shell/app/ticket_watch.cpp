// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/app/ticket_watch.h"

#include <vector>

#include "screens/tickets/ticket_book.h"
#include "screens/tickets/ticket_checks.h"
#include "shell/userdata/ticket_store.h"

namespace corvania {
namespace {

// The draws as the last check saw them.
std::vector<DrawRecord>& CheckedDraws() {
  static std::vector<DrawRecord> draws;
  return draws;
}

// A history that no longer holds the newest draw the user has seen (an earlier one
// restored): the draws that come in place of those taken away have not been seen.
void SeeNoMoreThanTheHistoryHolds() {
  TicketBook& book = Tickets();
  if (!book.seen.newestDraw || *book.seen.newestDraw < History().TotalDraws) return;
  book.seen = SeenNow(History().TotalDraws);
  SaveSeenMarker(book.seen);
}

}  // namespace

void StartCheckingTickets() { CheckedDraws() = History().DrawArchive; }

void CheckTicketsOnNewDraws() {
  std::vector<DrawRecord>& checked = CheckedDraws();
  const std::vector<DrawRecord>& now = History().DrawArchive;
  if (checked == now) return;
  TellPrizesOnChangedDraws(checked, now);
  checked = now;
  SeeNoMoreThanTheHistoryHolds();
}

bool TellPrizesOnChangedDraws(std::span<const DrawRecord> before, std::span<const DrawRecord> after,
                              NoticeWait wait) {
  const TicketBook& book = Tickets();
  if (book.lines.empty()) return false;
  const std::vector<PrizeHit> hits = NewPrizeHits(book, before, after);
  if (hits.empty()) return false;
  const PrizeNotice notice = NoticeOfHits(book, hits);
  ShowDesktopNotice(QString::fromStdString(notice.summary), QString::fromStdString(notice.body),
                    wait);
  return true;
}

}  // namespace corvania
