// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests of My Tickets in a data folder of their own: the book loaded from it as at a
// start, and books kept in it through the ticket store as the program keeps them.

#include <string>
#include <vector>

#include "screens/tickets/my_tickets_view.h"
#include "screens/tickets/ticket_book.h"
#include "shell/userdata/ticket_store.h"
#include "tests/ticket_lines.h"
#include "tests/user_data_fixture.h"

namespace corvania::testing_support {

class TicketBookTest : public UserDataTest {
 protected:
  void SetUp() override {
    MyTicketsScreen() = MyTicketsState{};
    UserDataTest::SetUp();
    LoadTicketBook(Tickets());
  }

  // Keeps `book` as My Tickets, as a save through the store does.
  static void Keep(const TicketBook& book) {
    const SaveResult result = SaveTicketBook(Tickets(), book, QStringLiteral("a test"));
    ASSERT_TRUE(result.saved()) << result.why.toStdString();
  }

  QString TicketsFile() const { return Folder() + "/tickets.csv"; }

  // What each save of tickets.csv recorded in changes.csv the user did, oldest first:
  // "kept 6 lines from the Ticket Maker".
  std::vector<std::string> TicketSaveNotes() const {
    std::vector<std::string> notes;
    const std::string saved = "saved tickets.csv (version ";
    for (const std::string& line : Lines(ReadBytes(ChangesFile()))) {
      const std::size_t at = line.find(saved);
      if (at == std::string::npos) continue;
      const std::size_t what = line.find("): ", at) + 3;
      notes.push_back(line.substr(what, line.rfind(" (") - what));
    }
    return notes;
  }

  // The book a new start of the program loads from the data folder.
  static TicketBook BookAtTheNextStart() {
    TicketBook book;
    const TicketStartupReport report = LoadTicketBook(book, StartupAccess::ReadOnly);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join('\n').toStdString();
    return book;
  }

  AnalysisWindow* OpenMyTickets() {
    EXPECT_TRUE(Choose(main_, Command::OpenMyTickets));
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    if (screen != nullptr) screen->UpdateWindow();
    return screen;
  }
};

}  // namespace corvania::testing_support
