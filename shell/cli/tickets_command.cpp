// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/cli/tickets_command.h"

#include <QString>

#include "screens/tickets/my_tickets_view.h"
#include "screens/tickets/ticket_ledger.h"
#include "screens/tickets/ticket_ledger_text.h"
#include "shell/userdata/ticket_store.h"
#include "shell/userdata/user_data.h"

namespace corvania {

std::string TicketsText(const TicketsRequest& request, const TicketBook& book,
                        const DrawHistory& history) {
  const TicketLedger ledger = ComputeLedger(book, history.DrawArchive);
  return request.data ? LedgerData(book, ledger, WorthInputOf(MyTicketsState{}, book))
                      : LedgerReport(book, ledger);
}

int PrintTickets(const TicketsRequest& request, std::FILE* out, std::FILE* err) {
  LoadStartupHistory(History(), StartupAccess::ReadOnly);
  // The load names each problem with the saved tickets on standard error itself.
  const TicketStartupReport report = LoadTicketBook(Tickets(), StartupAccess::ReadOnly);
  WriteOutput(out, QByteArray::fromStdString(TicketsText(request, Tickets(), History())));
  const int written = FinishStandardOutput(out, err);
  return report.problems.isEmpty() ? written : 1;
}

}  // namespace corvania
