// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping and removing the lines of My Tickets, each as one save of the ticket store
// (shell/userdata/ticket_store.h) that says in a window what it kept or removed, or why
// nothing changed. Every screen that keeps tickets comes here: Check My Numbers, the
// Ticket Maker, My Tickets itself and any other that makes lines to play.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <span>

#include "screens/tickets/match_stats.h"
#include "screens/tickets/ticket_book.h"

class QMessageBox;
class QWidget;

namespace corvania {

class TicketDialog;

// Keeps `lines` after the lines of My Tickets as one save, whose line in changes.csv says
// "kept 6 lines from the Ticket Maker" (`source` is "from the Ticket Maker"; it may be
// empty), and says in a window over `parent` what was kept, or why nothing was. True when
// they were kept.
bool KeepTicketLines(QWidget* parent, std::span<const TicketLine> lines, const QString& source);

// Asks in the Keep dialog on which terms `tickets` (one at least) are played, then keeps
// them so; the dialog opens over `parent` and the call returns at once.
TicketDialog* AskAndKeepTickets(QWidget* parent, std::span<const Ticket> tickets,
                                const QString& title, const QString& source);

// "Add Ticket": six numbers typed or clicked, and their terms, kept.
TicketDialog* AddTicket(QWidget* parent);

// Asks whether line `index` of My Tickets is to be removed, and removes it as one save
// when the user says so; the question opens over `parent` and the call returns at once.
QMessageBox* AskAndRemoveLine(QWidget* parent, std::size_t index);

// Saves `updated` as My Tickets (the prize table set, say), the save's line in changes.csv
// saying `what`, and has every window show the book as it is then. A save that is not
// made is said in a window over `parent` beginning with `notDone`, and gives nothing; a
// save made gives what else the user must know of it (its notes), for the window that
// says it was made.
std::optional<QStringList> SaveTickets(QWidget* parent, const TicketBook& updated,
                                       const QString& what, const QString& notDone);

// What the windows say of how to undo a change of My Tickets.
extern const char* const kTicketsRestoreHint;

}  // namespace corvania
