// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs/keep_tickets.h"

#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "history/draw_store.h"
#include "screens/tickets/ticket_keep.h"
#include "shell/app/user_data_watch.h"
#include "shell/dialogs/modal.h"
#include "shell/dialogs/ticket_dialog.h"
#include "shell/userdata/ticket_store.h"

namespace corvania {

const char* const kTicketsRestoreHint =
    "The save keeps My Tickets as they were before it as a backup of tickets.csv. To bring "
    "them back, leave My Tickets with Exit, choose \"Restore Earlier History\u2026\" in the "
    "Data menu and restore the newest entry of tickets.csv.";

namespace {

QString Title() { return QStringLiteral("My Tickets"); }

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString Joined(const QString& text, const QStringList& notes) {
  return notes.isEmpty() ? text
                         : text + QStringLiteral("\n\n") + notes.join(QStringLiteral("\n\n"));
}

// Keeps the lines of `dialog` once it is accepted.
TicketDialog* KeepWhenAccepted(TicketDialog* dialog, QWidget* parent, const QString& source) {
  QObject::connect(dialog, &QDialog::accepted, parent,
                   [parent, dialog, source] { KeepTicketLines(parent, dialog->Lines(), source); });
  return ShowModal(dialog);
}

}  // namespace

std::optional<QStringList> SaveTickets(QWidget* parent, const TicketBook& updated,
                                       const QString& what, const QString& notDone) {
  const SaveResult result = SaveTicketBook(Tickets(), updated, what);
  if (result.outcome != SaveResult::Outcome::NotSaved) FollowChangedTickets();
  switch (result.outcome) {
    case SaveResult::Outcome::Saved: return result.notes;
    case SaveResult::Outcome::TookInChange:
      ShowMessage(parent, QMessageBox::Warning, Title(), notDone,
                  result.why + QStringLiteral("\n\nMy Tickets now shows the tickets as they were "
                                              "changed; do it again on them."));
      return std::nullopt;
    case SaveResult::Outcome::NotSaved: break;
  }
  ShowMessage(parent, QMessageBox::Warning, Title(),
              notDone + QStringLiteral(" My Tickets is as it was."), result.why);
  return std::nullopt;
}

bool KeepTicketLines(QWidget* parent, std::span<const TicketLine> lines, const QString& source) {
  const QString notKept = QStringLiteral("The tickets were not kept.");
  TicketBook updated = Tickets();
  if (const std::string fault = KeepFault(updated, lines.size()); !fault.empty()) {
    ShowMessage(parent, QMessageBox::Warning, Title(), notKept, FromUtf8(fault));
    return false;
  }
  updated.lines.insert(updated.lines.end(), lines.begin(), lines.end());
  const QString what =
      QStringLiteral("kept %1 %2 %3")
          .arg(lines.size())
          .arg(lines.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"), source)
          .trimmed();
  const std::optional<QStringList> notes = SaveTickets(parent, updated, what, notKept);
  if (!notes) return false;
  const QString shows =
      lines.size() == 1
          ? QStringLiteral(
                "My Tickets (More Analyses) shows it with the draws it is played on, "
                "its best match and its prizes.")
          : QStringLiteral(
                "My Tickets (More Analyses) shows them with the draws they are played "
                "on, their best matches and their prizes.");
  ShowMessage(parent, QMessageBox::Information, Title(),
              FromUtf8(KeptText(lines, source.toStdString())), Joined(shows, *notes));
  return true;
}

TicketDialog* AskAndKeepTickets(QWidget* parent, std::span<const Ticket> tickets,
                                const QString& title, const QString& source) {
  const TicketLine terms = NextDrawTerms(Tickets(), History().TotalDraws);
  return KeepWhenAccepted(new TicketDialog(tickets, terms, title, parent), parent, source);
}

TicketDialog* AddTicket(QWidget* parent) {
  const TicketLine terms = NextDrawTerms(Tickets(), History().TotalDraws);
  return KeepWhenAccepted(new TicketDialog(terms, parent), parent, QString());
}

QMessageBox* AskAndRemoveLine(QWidget* parent, std::size_t index) {
  const TicketBook& book = Tickets();
  if (index >= book.lines.size()) return nullptr;
  const QString line = FromUtf8(LineText(book, index));
  auto* question = new QMessageBox(QMessageBox::Question, Title(),
                                   QStringLiteral("Remove %1 from My Tickets?").arg(line),
                                   QMessageBox::NoButton, parent);
  question->setInformativeText(QStringLiteral("Its plays and prizes leave the ledger. ") +
                               QString::fromUtf8(kTicketsRestoreHint));
  QPushButton* remove = question->addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
  // The dialog's OK for scripts; Enter keeps the line.
  remove->setProperty("controlId", 1);
  question->setDefaultButton(question->addButton(QMessageBox::Cancel));
  const TicketLine removed = book.lines[index];
  QObject::connect(
      question, &QMessageBox::finished, parent, [parent, question, remove, index, removed, line] {
        if (question->clickedButton() != remove) return;
        TicketBook updated = Tickets();
        // The book may have changed behind the program's back meanwhile: only the line asked
        // about is removed.
        if (index >= updated.lines.size() || updated.lines[index] != removed) {
          ShowMessage(parent, QMessageBox::Warning, Title(), QStringLiteral("No line was removed."),
                      QStringLiteral("My Tickets changed while the question was open; choose the "
                                     "line again."));
          return;
        }
        updated.lines.erase(updated.lines.begin() + static_cast<std::ptrdiff_t>(index));
        const std::optional<QStringList> notes =
            SaveTickets(parent, updated, QStringLiteral("removed %1").arg(line),
                        QStringLiteral("The line was not removed."));
        if (!notes) return;
        ShowMessage(parent, QMessageBox::Information, Title(),
                    QStringLiteral("Removed %1.").arg(line),
                    Joined(QString::fromUtf8(kTicketsRestoreHint), *notes));
      });
  return ShowModal(question);
}

}  // namespace corvania
