// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// My Tickets: the ticket lines the user plays, each checked against every draw it was
// played on, and what the play cost and won beside what chance expects over exactly those
// plays. Its first page is the summary (the totals, each class beside what chance expects,
// the picture of spent and won over time, what a line is worth in the next draw); the
// pages after it list the lines. What is new since the user last looked is marked in
// yellow, and the screen counts as looked at once it was shown and is closed.

#include "screens/tickets/my_tickets_view.h"
#include "shell/app/analysis_window.h"

class QShowEvent;

namespace corvania {

class MyTicketsWindow : public AnalysisWindow {
 public:
  MyTicketsWindow(AnalysisWindow* parent, const ScreenRow& row);

  void Paint(Dc& dc, const ScreenView& view) override;
  // "Add Ticket" and the page buttons; every other button is the base type's.
  void HandleButton(ButtonId id) override;
  // Its menus: the tickets, the prizes and the pages.
  void HandleCommand(Command id) override;
  // A click on a line of a page of lines chooses it (a second click lets it go).
  void OnLeftButtonDown(int x, int y) override;
  // The ledger: the lines, the classes, the totals, the series (LedgerData).
  std::string DataText() const override;
  QString PictureDescription() const override;
  void FitToReplacedTickets() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void OnDestroy() override;

 private:
  // The page within the book's pages, shown.
  void ShowPage(int page);
  // The page before (-1) or after (+1) the one shown.
  void StepPage(int step);
  // The page buttons and items, and the removal, enabled where they can do something.
  void ShowChoices();

  MyTicketsState& state_;  // the page, the chosen line, the next draw: kept for the run
  bool shown_ = false;     // the user has seen the screen
};

// The line of the page of lines `page` whose row holds client y, or none.
std::optional<std::size_t> LineAtRow(int page, std::size_t lines, int y);

}  // namespace corvania
