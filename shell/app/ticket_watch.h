// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every new draw checked against My Tickets. Whenever the history changes (a draw saved or
// corrected, an import, a restore, a change of draws.csv taken in), the draws it brought in
// or changed are checked against the lines played on them; a prize won is told in a notice
// on the desktop (shell/platform/desktop_notice.h). My Tickets itself marks every draw that
// is new since the user last looked, however it came.

#include <span>

#include "history/draw_store.h"
#include "shell/platform/desktop_notice.h"

namespace corvania {

// The history as it is now is the one the next check compares with: the main window
// opens on it.
void StartCheckingTickets();
// After a change of the history: the draws changed since the last check (or the start)
// are checked and told. Nothing when nothing changed. A history shorter than what the
// user has seen lowers what is seen to its newest draw, so that the draws entered after
// it are new.
void CheckTicketsOnNewDraws();

// The prizes My Tickets won in the draws of `after` that `before` did not hold as they are
// now, and that the line did not have in that draw before, told on the desktop; true when
// there was one.
bool TellPrizesOnChangedDraws(std::span<const DrawRecord> before, std::span<const DrawRecord> after,
                              NoticeWait wait = NoticeWait::No);

}  // namespace corvania
