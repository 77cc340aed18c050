// SPDX-License-Identifier: GPL-3.0-or-later
// My Tickets as a user meets it: opened from "More Analyses", empty and then with the
// hand-worked book (its summary, its pages of lines, what is new marked in yellow and no
// longer new once looked at), lines chosen and removed after a question, tickets added in
// the dialog, kept from Check My Numbers and the Ticket Maker and imported with a preview,
// the prize table and what a line is worth entered. Every book goes through the ticket
// store, as the program keeps it.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <string>

#include "screens/common/readable_colours.h"
#include "screens/tickets/ticket_keep.h"
#include "screens/tickets/ticket_ledger.h"
#include "screens/tickets/ticket_ledger_text.h"
#include "shell/dialogs/import_draws.h"
#include "shell/dialogs/import_tickets.h"
#include "shell/dialogs/prize_dialogs.h"
#include "shell/dialogs/restore_dialog.h"
#include "shell/dialogs/ticket_dialog.h"
#include "shell/platform/surface.h"
#include "tests/picture_text.h"
#include "tests/ticket_book_support.h"
#include "tests/ticket_fixtures.h"
#include "tests/window_activation.h"

namespace corvania {
namespace {

using namespace testing_support;
using C = Command;

// A text whose last pixel column is right - 1.
::testing::AssertionResult ShowsRight(const QImage& picture, int right, int y,
                                      const std::string& text, Rgb colour) {
  return ShowsText(picture, right - TextWidth(text), y, text, colour);
}

// Whether the cells of a text that ends at `right` on row `y` are marked yellow.
bool MarkedAt(const QImage& picture, int right, int y) {
  return HasColourIn(picture, QRect(right - 4, y + 2, 4, 10), palette::Yellow);
}

template <typename Dialog>
Dialog* OpenDialog() {
  Settle();
  return qobject_cast<Dialog*>(QApplication::activeModalWidget());
}

class MyTicketsTest : public TicketBookTest {
 protected:
  // The hand-worked book over its history (draws 0..209, the newest 209).
  AnalysisWindow* OpenOnFixture() {
    LoadHistory(History(), FixtureHistory());
    OpenMain();
    Keep(FixtureBook());
    return OpenMyTickets();
  }
  static const TicketLedger& Ledger() { return KeptLedger(History(), Tickets()); }
};

TEST_F(MyTicketsTest, OpensEmptyFromMoreAnalysesAndSaysHowTicketsAreKept) {
  AnalysisWindow* screen = OpenMyTickets();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Shared().WindowState, Screen::MyTickets);
  EXPECT_EQ(screen->windowTitle(), "My Tickets");
  const QImage& picture = screen->Picture();
  EXPECT_TRUE(
      ShowsText(picture, 12, 8, "My Tickets: 0 Lines against 823 Draws", palette::DarkBlue));
  EXPECT_TRUE(
      ShowsText(picture, 12, 50, "No Tickets kept yet. Keep the Lines you play", palette::DarkRed));
  // Every way to keep tickets is named, Wheels' too, in the picture and in its words.
  EXPECT_TRUE(ShowsText(picture, 12, 114, "'Keep These Lines' on Wheels.", palette::DarkRed));
  EXPECT_TRUE(screen->PictureDescription().contains(
      "Keep as My Ticket on Check My Numbers, Keep These Tickets on the Ticket Maker, or Keep "
      "These Lines on Wheels."));
  EXPECT_TRUE(ShowsRight(picture, 628, 8, "Page 1 of 2", palette::Blue));
  EXPECT_FALSE(screen->Button(ButtonId::PreviousPage)->isEnabled());
  EXPECT_FALSE(screen->IsMenuItemEnabled(C::RemoveChosenLine));
  // The numbers behind the picture: the tables with their headers and no line.
  EXPECT_EQ(screen->DataText(),
            LedgerData(Tickets(), Ledger(), WorthInputOf(MyTicketsScreen(), Tickets())));
  EXPECT_NE(screen->DataText().find("total\tvalue\nlines\t0\n"), std::string::npos);

  Click(screen, ButtonId::NextPage);
  screen->UpdateWindow();
  EXPECT_TRUE(ShowsText(screen->Picture(), 12, 8, "My Tickets: no Lines", palette::DarkBlue));
  EXPECT_FALSE(screen->Button(ButtonId::NextPage)->isEnabled());
  // What a button does has the button's name in the menus too.
  const std::pair<ButtonId, C> kSameThing[] = {{ButtonId::AddTicket, C::AddTicket},
                                               {ButtonId::PreviousPage, C::PreviousPage},
                                               {ButtonId::NextPage, C::NextPage}};
  for (const auto& [button, command] : kSameThing) {
    QString item;
    for (QAction* action : screen->MenuActions()) {
      if (action->data().toInt() == IdOf(command)) item = action->text();
    }
    EXPECT_EQ(item.remove(u'…').toStdString(), screen->Button(button)->text().toStdString());
  }
  EXPECT_TRUE(Choose(screen, C::HelpMyTickets));
  ASSERT_NE(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), "My Tickets Help");
}

TEST_F(MyTicketsTest, TheSummaryOfTheHandWorkedBook) {
  AnalysisWindow* screen = OpenOnFixture();
  ASSERT_NE(screen, nullptr);
  const QImage& picture = screen->Picture();
  // 7 + 5 + 3 + 0 + 0 plays (line 5 played on the Tuesday 204 alone is 1: 16), 7.00 +
  // 12.50 + 9.00 + 1.00 spent; 1,000.00 + 2.00 won by line 1, 20.00 + 2.00 by line 2,
  // 100.00 by line 3, the jackpot of line 5 not set.
  const LedgerTotals& totals = Ledger().totals;
  ASSERT_EQ(totals.plays, 16);
  EXPECT_TRUE(ShowsRight(picture, 320, 50, "16", palette::Purple));
  EXPECT_TRUE(ShowsRight(picture, 320, 66, "29.50", palette::Blue));
  EXPECT_TRUE(ShowsRight(picture, 320, 82, "1,124.00", palette::Blue));
  EXPECT_TRUE(ShowsRight(picture, 320, 98, "+1,094.50", readable::Green));
  EXPECT_TRUE(ShowsText(picture, 12, 116, "2 Plays on Draws not recorded; 1 Prize not set",
                        readable::Grey));
  // Draws 207, 208, 209 are new since the last look: lines 1 and 3 played 5 times on them,
  // and line 3 won 5 matched on 208.
  EXPECT_TRUE(ShowsText(picture, 12, 26,
                        "New since you last looked: 3 Draws, 5 Plays, 1 Prize, won 100.00",
                        palette::DarkBlue, palette::Yellow));
  // The class of 5 matched: 1 play, 1 of them new (marked), and what chance expects of
  // the 14 checked plays.
  const int fiveRow = 156 + 2 * 16;
  EXPECT_TRUE(ShowsRight(picture, 156, fiveRow, "1", palette::Purple));
  EXPECT_TRUE(MarkedAt(picture, 214, fiveRow));
  EXPECT_FALSE(MarkedAt(picture, 214, fiveRow + 16)) << "no new 4 matched";
  EXPECT_EQ(screen->DataText(), LedgerData(Tickets(), ComputeLedger(Tickets(), FixtureHistory()),
                                           WorthInputOf(MyTicketsScreen(), Tickets())));
  // The picture's lines run to the newest draw at its right edge: spent at the top, won
  // (above what was spent) there too, its last part new since the last look.
  // The plot's last columns, from its top (y 74) to its time axis (y 244).
  const QRect rightEdge(620, 74, 4, 170);
  EXPECT_TRUE(HasColourIn(picture, rightEdge, palette::Red));
  EXPECT_TRUE(HasColourIn(picture, rightEdge, palette::Blue));
  EXPECT_TRUE(HasColourIn(picture, QRect(600, 246, 24, 3), palette::Yellow));
  // A screen reader hears the totals and what chance expects in words.
  const QString words = screen->PictureDescription();
  EXPECT_TRUE(
      words.contains("16 plays (lines times draws played), spent 29.50, won 1,124.00, "
                     "net +1,094.50."))
      << words.toStdString();
  EXPECT_TRUE(words.contains("5 matched in 1 play, chance expects")) << words.toStdString();
  // What the picture notes beside the totals, and what its chart shows, are told too.
  for (const char* told :
       {"New since you last looked: 3 draws, 5 plays, 1 prize, won 100.00.",
        "net +1,094.50. 2 plays on draws not recorded; 1 prize not set.",
        "Prizes not set are left out.",
        "The chart shows spent and won over time, summed draw by draw from Friday March 1, "
        "1991 to "}) {
    EXPECT_TRUE(words.contains(told)) << told << " not in: " << words.toStdString();
  }
}

TEST_F(MyTicketsTest, TheLinesPageShowsEachLineWithItsPlaysBestMatchAndPrizes) {
  AnalysisWindow* screen = OpenOnFixture();
  ASSERT_NE(screen, nullptr);
  Click(screen, ButtonId::NextPage);
  screen->UpdateWindow();
  const QImage& picture = screen->Picture();
  EXPECT_TRUE(ShowsText(picture, 12, 8, "My Tickets: Lines 1 to 5 of 5", palette::DarkBlue));
  const auto row = [](int line) { return 58 + 16 * (line - 1); };
  // Line 1: Fridays from 1991-03-01, 7 plays, best 5 + bonus, one 5 + bonus and one 3,
  // 1,002.00 won; played on the new draws 207 and 209 (its number marked), won nothing
  // there.
  EXPECT_TRUE(ShowsText(picture, 164, row(1), "Fri", palette::DarkBlue));
  EXPECT_TRUE(ShowsText(picture, 196, row(1), "1991-03-01", palette::DarkBlue));
  EXPECT_TRUE(ShowsRight(picture, 392, row(1), "7", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 397, row(1), "5+B", palette::Purple));
  EXPECT_TRUE(ShowsRight(picture, 465, row(1), "1", readable::Green));
  EXPECT_TRUE(ShowsRight(picture, 531, row(1), "1", readable::Green));
  EXPECT_TRUE(ShowsRight(picture, 630, row(1), "1,002.00", readable::Green));
  EXPECT_TRUE(MarkedAt(picture, 44, row(1)));
  // Line 2 ended on 206 (its last date shown), before anything new.
  EXPECT_TRUE(ShowsText(picture, 273, row(2), "1991-04-02", palette::DarkBlue));
  EXPECT_FALSE(MarkedAt(picture, 44, row(2)));
  // Line 3's 5 matched on the new 208 is marked, its number too.
  EXPECT_TRUE(MarkedAt(picture, 480, row(3)));
  EXPECT_TRUE(MarkedAt(picture, 44, row(3)));
  // Line 4 from draw 300 has not been played yet.
  EXPECT_TRUE(ShowsRight(picture, 392, row(4), "0", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 397, row(4), "-", palette::Purple));
  EXPECT_TRUE(ShowsText(picture, 12, 378,
                        "All 5 Lines: 16 Plays, spent 29.50, won 1,124.00, net +1,094.50",
                        palette::DarkBlue));
  const QString words = screen->PictureDescription();
  EXPECT_TRUE(
      words.contains("Line 1, 1 2 3 4 5 6, Fridays from Friday March 1, 1991 on: 7 plays, best "
                     "match 5 + bonus, 5 + bonus matched 1 time, 3 matched 1 time, won "
                     "1,002.00, new since you last looked"));
  // The page's title and the totals under its lines are told as the picture shows them.
  EXPECT_TRUE(words.startsWith("Page 2 of 2. Lines 1 to 5 of 5: Line 1, ")) << words.toStdString();
  EXPECT_TRUE(words.endsWith(". All 5 lines: 16 plays, spent 29.50, won 1,124.00, net +1,094.50."))
      << words.toStdString();
  EXPECT_FALSE(words.contains("chosen")) << "no line is chosen yet";
}

TEST_F(MyTicketsTest, SixtyLinesOverThreePages) {
  Keep(RandomBook(60, 700));
  AnalysisWindow* screen = OpenMyTickets();
  ASSERT_NE(screen, nullptr);
  // Thousands of plays that won nothing, grouped, beside what chance expects, grouped alike.
  const auto fewer = static_cast<std::size_t>(IndexOf(MatchClass::TwoOrFewer));
  const LedgerTotals& totals = Ledger().totals;
  ASSERT_GE(totals.hits[fewer], 1000);
  const int fewerRow = 156 + 5 * 16;
  EXPECT_TRUE(ShowsRight(screen->Picture(), 156, fewerRow,
                         GroupedDigits(static_cast<std::uint64_t>(totals.hits[fewer])),
                         palette::Purple));
  const std::string expected = GroupedFixedText(totals.expected[fewer], 2, 3);
  EXPECT_NE(expected.find(','), std::string::npos);
  EXPECT_TRUE(ShowsRight(screen->Picture(), 320, fewerRow, expected, palette::Blue)) << expected;
  struct Step {
    Control control;
    const char* title;
    const char* page;
  };
  const Step steps[] = {
      {ButtonId::NextPage, "My Tickets: Lines 1 to 20 of 60", "Page 2 of 4"},
      {C::NextPage, "My Tickets: Lines 21 to 40 of 60", "Page 3 of 4"},
      {C::LastPage, "My Tickets: Lines 41 to 60 of 60", "Page 4 of 4"},
      {ButtonId::PreviousPage, "My Tickets: Lines 21 to 40 of 60", "Page 3 of 4"},
      {C::LinesPage, "My Tickets: Lines 1 to 20 of 60", "Page 2 of 4"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title);
    Use(screen, step.control);
    screen->UpdateWindow();
    EXPECT_TRUE(ShowsText(screen->Picture(), 12, 8, step.title, palette::DarkBlue));
    EXPECT_TRUE(ShowsRight(screen->Picture(), 628, 8, step.page, palette::Blue));
  }
  // Page Down and Page Up step as the buttons do, and stop at the ends.
  Activate(screen);
  for (int i = 0; i < 5; ++i) QTest::keyClick(screen, Qt::Key_PageDown);
  Settle();
  EXPECT_EQ(MyTicketsScreen().page, 3);
  EXPECT_FALSE(screen->Button(ButtonId::NextPage)->isEnabled());
  EXPECT_FALSE(screen->IsMenuItemEnabled(C::NextPage));
  QTest::keyClick(screen, Qt::Key_PageUp);
  Settle();
  EXPECT_EQ(MyTicketsScreen().page, 2);
  ASSERT_TRUE(Choose(screen, C::SummaryPage));
  EXPECT_EQ(MyTicketsScreen().page, 0);
  EXPECT_FALSE(screen->Button(ButtonId::PreviousPage)->isEnabled());
  // The page stays for the run.
  ASSERT_TRUE(Choose(screen, C::LastPage));
  Click(screen, ButtonId::ExitToMain);
  OpenMyTickets();
  EXPECT_EQ(MyTicketsScreen().page, 3);
}

TEST_F(MyTicketsTest, ALineIsRemovedOnlyOnceTheUserSaysSo) {
  AnalysisWindow* screen = OpenOnFixture();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Choose(screen, C::LinesPage));
  const int row2 = 58 + 16 + 6;
  Press(screen, Qt::LeftButton, 300, row2);
  EXPECT_EQ(MyTicketsScreen().chosen, 1u);
  screen->UpdateWindow();
  EXPECT_TRUE(HasColourIn(screen->Picture(), QRect(5, 72, 1, 16), palette::DarkBlue));
  const QString words = screen->PictureDescription();
  EXPECT_EQ(words.count("chosen"), 1) << words.toStdString();
  EXPECT_TRUE(
      words.contains("to Tuesday April 2, 1991: 5 plays, best match 4, 4 matched 1 time, "
                     "3 matched 1 time, won 22.00, chosen; Line 3"))
      << words.toStdString();
  EXPECT_TRUE(screen->IsMenuItemEnabled(C::RemoveChosenLine));
  const TicketBook before = Tickets();

  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "Remove" : "Cancel");
    ASSERT_TRUE(Choose(screen, C::RemoveChosenLine));
    auto* question = OpenDialog<QMessageBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text().toStdString(),
              "Remove line 2, 7 8 9 10 11 12 (until 206), played on every draw from Friday "
              "March 15, 1991 to Tuesday April 2, 1991 from My Tickets?");
    EXPECT_TRUE(question->informativeText().contains("restore the newest entry of tickets.csv"));
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : question->buttons()) {
      if (button->text() == (remove ? "Remove" : "Cancel")) answer = button;
    }
    ASSERT_NE(answer, nullptr);
    answer->click();
    Settle();
    if (!remove) {
      EXPECT_EQ(Tickets(), before);
    }
  }
  EXPECT_TRUE(TakeMessage().startsWith("Removed line 2, 7 8 9 10 11 12 (until 206)"));
  TicketBook expected = before;
  expected.lines.erase(expected.lines.begin() + 1);
  EXPECT_EQ(Tickets(), expected);
  EXPECT_EQ(MyTicketsScreen().chosen, 1u) << "the line that took its place";
  screen->UpdateWindow();
  EXPECT_TRUE(
      ShowsText(screen->Picture(), 12, 8, "My Tickets: Lines 1 to 4 of 4", palette::DarkBlue));

  // The removal is undone as the question says: the newest backup of tickets.csv restored.
  Click(screen, ButtonId::ExitToMain);
  const std::vector<BackupInfo> backups = ListBackups();
  const auto newest = std::find_if(backups.begin(), backups.end(),
                                   [](const BackupInfo& b) { return b.file == "tickets.csv"; });
  ASSERT_NE(newest, backups.end());
  const SaveResult restored = RestoreTicketBackup(Tickets(), newest->fileName);
  ASSERT_TRUE(restored.saved()) << restored.why.toStdString();
  // Leaving the screen has marked what was seen; the lines and prizes are as before.
  EXPECT_EQ(Tickets().lines, before.lines);
  EXPECT_EQ(Tickets().prizes, before.prizes);
  EXPECT_EQ(BookAtTheNextStart().lines, before.lines);
}

TEST_F(MyTicketsTest, ATicketTypedOrClickedIsKeptOnItsTerms) {
  AnalysisWindow* screen = OpenMyTickets();
  ASSERT_NE(screen, nullptr);
  Click(screen, ButtonId::AddTicket);
  auto* dialog = OpenDialog<TicketDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Add Ticket");
  QTest::keyClicks(dialog->NumbersBox(), "41 3 9 17 22");
  EXPECT_EQ(dialog->Fault()->text(), "5 of the six numbers given: 1 more to go.");
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  EXPECT_TRUE(dialog->GridButton(41)->isChecked());
  dialog->GridButton(35)->click();
  EXPECT_EQ(dialog->NumbersBox()->text(), "3 9 17 22 35 41");
  dialog->GridButton(40)->click();
  EXPECT_EQ(dialog->Fault()->text(), "Six numbers picked: take one back first.");
  EXPECT_FALSE(dialog->GridButton(40)->isChecked());

  struct Fault {
    const char* what;
    std::function<void()> make;
    const char* says;
  };
  TicketTermsForm* form = dialog->Form();
  const Fault faults[] = {
      {"a number twice", [&] { dialog->NumbersBox()->setText("3 9 17 22 35 35"); },
       "Number 35 stands twice."},
      {"a Thursday", [&] { form->FirstBox()->setDate(QDate(1997, 2, 27)); },
       "There was no draw on Thursday February 27, 1997, the first draw played: draws are "
       "held on Fridays, and from Tuesday March 26, 1991 on Tuesdays too."},
      {"an end before the start",
       [&] {
         form->EndsBox()->setChecked(true);
         form->LastBox()->setDate(QDate(1997, 2, 25));
       },
       "The last draw played comes before the first."},
      {"no amount", [&] { form->PriceBox()->setText("one"); },
       "The price of a line is an amount such as 1.00 or 2,50, not \"one\"."},
      {"a long label", [&] { form->LabelBox()->setText(QString(41, u'x')); },
       "The label is longer than 40 characters."},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    dialog->NumbersBox()->setText("3 9 17 22 35 41");
    form->SetTerms(NextDrawTerms(Tickets(), History().TotalDraws));
    fault.make();
    EXPECT_EQ(dialog->Fault()->text().toStdString(), fault.says);
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
  }

  dialog->NumbersBox()->clear();
  QTest::keyClicks(dialog->NumbersBox(), "3 9 17 22 35 41");
  form->FirstBox()->setDate(QDate(1995, 12, 26));
  form->DaysBox()->setCurrentIndex(form->DaysBox()->findText("Tuesdays"));
  form->EndsBox()->setChecked(false);
  form->PriceBox()->setText("2,50");
  form->LabelBox()->setText("office");
  ASSERT_TRUE(dialog->OkButton()->isEnabled()) << dialog->Fault()->text().toStdString();
  dialog->OkButton()->click();
  Settle();
  EXPECT_EQ(TakeMessage().section('\n', 0, 0).toStdString(),
            "Kept 1 line as My Ticket: 3 9 17 22 35 41. It is played on Tuesdays from Tuesday "
            "December 26, 1995 on, at 2.50 a line, labelled \"office\".");
  ASSERT_EQ(Tickets().lines.size(), 1u);
  const TicketLine kept{{3, 9, 17, 22, 35, 41}, 700, std::nullopt,
                        DayRule::Tuesdays,      250, "office"};
  EXPECT_EQ(Tickets().lines.front(), kept);
  screen->UpdateWindow();
  EXPECT_TRUE(ShowsText(screen->Picture(), 12, 8, "My Tickets: 1 Line against 823 Draws",
                        palette::DarkBlue));
}

TEST_F(MyTicketsTest, CheckMyNumbersAndTheTicketMakerKeepWhatTheyPickedOrMade) {
  Choose(main_, C::OpenCheckMyNumbers);
  AnalysisWindow* check = AnalysisWindow::FirstLevel();
  ASSERT_NE(check, nullptr);
  for (const int n : {5, 16, 20, 22, 26}) ClickPick(PickedNumbers(), n);
  Press(check, Qt::LeftButton, PickGridX(38) + 17, PickGridY(38) + 17);
  EXPECT_TRUE(check->IsMenuItemEnabled(C::KeepAsMyTicket));
  Press(check, Qt::LeftButton, PickGridX(38) + 17, PickGridY(38) + 17);
  EXPECT_FALSE(check->IsMenuItemEnabled(C::KeepAsMyTicket)) << "five numbers are no ticket";
  Press(check, Qt::LeftButton, PickGridX(38) + 17, PickGridY(38) + 17);
  ASSERT_TRUE(Choose(check, C::KeepAsMyTicket));
  auto* keep = OpenDialog<TicketDialog>();
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->windowTitle(), "Keep as My Ticket");
  EXPECT_EQ(keep->NumbersBox(), nullptr) << "the numbers picked, not typed again";
  keep->OkButton()->click();
  Settle();
  EXPECT_TRUE(TakeMessage().startsWith(
      "Kept 1 line from Check My Numbers as My Ticket: 5 16 20 22 26 38. It is played on "
      "every draw from Friday February 28, 1997 on, at 1.00 a line."));
  ASSERT_EQ(Tickets().lines.size(), 1u);
  EXPECT_EQ(Tickets().lines[0].numbers, (Ticket{5, 16, 20, 22, 26, 38}));
  Click(check, ButtonId::ExitToMain);

  Choose(main_, C::OpenTicketMaker);
  AnalysisWindow* maker = AnalysisWindow::FirstLevel();
  ASSERT_NE(maker, nullptr);
  EXPECT_FALSE(maker->IsMenuItemEnabled(C::KeepTheseTickets)) << "no tickets made";
  Click(maker, ButtonId::MakeTickets);
  EXPECT_TRUE(maker->IsMenuItemEnabled(C::KeepTheseTickets));
  ASSERT_TRUE(Choose(maker, C::KeepTheseTickets));
  keep = OpenDialog<TicketDialog>();
  ASSERT_NE(keep, nullptr);
  keep->Form()->PriceBox()->setText("2.00");
  keep->OkButton()->click();
  Settle();
  EXPECT_TRUE(TakeMessage().startsWith("Kept 5 lines from the Ticket Maker as My Tickets: "));
  ASSERT_EQ(Tickets().lines.size(), 6u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(Tickets().lines[k + 1].numbers, TicketMaker().tickets[k]);
    EXPECT_EQ(Tickets().lines[k + 1].price, 200);
  }
  // A filter changed takes the tickets away, and with them what there is to keep.
  ASSERT_TRUE(Choose(maker, C::OddCount0));
  EXPECT_FALSE(maker->IsMenuItemEnabled(C::KeepTheseTickets));
}

TEST_F(MyTicketsTest, ThePrizeTableAndWhatALineIsWorth) {
  AnalysisWindow* screen = OpenMyTickets();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Choose(screen, C::PrizeTable));
  auto* prizes = OpenDialog<PrizeTableDialog>();
  ASSERT_NE(prizes, nullptr);
  prizes->PrizeBox(MatchClass::Three)->setText("ten");
  EXPECT_FALSE(prizes->OkButton()->isEnabled());
  EXPECT_EQ(prizes->FaultLabel()->text(), "3 matched: \"ten\" is no amount such as 1.00 or 2,50.");
  prizes->PrizeBox(MatchClass::Three)->setText("10.00");
  prizes->PrizeBox(MatchClass::Four)->setText("$100");
  prizes->PrizeBox(MatchClass::Five)->setText("1.500,00");
  prizes->OkButton()->click();
  Settle();
  PrizeTable expected;
  expected.prizes = {std::nullopt, std::nullopt, Cents{150'000}, Cents{10'000}, Cents{1'000}};
  EXPECT_EQ(Tickets().prizes, expected);

  ASSERT_TRUE(Choose(screen, C::WhatALineIsWorth));
  auto* worth = OpenDialog<LineWorthDialog>();
  ASSERT_NE(worth, nullptr);
  worth->JackpotBox()->setText("2,000,000.00");
  worth->LinesSoldBox()->setText("thirteen million");
  EXPECT_FALSE(worth->OkButton()->isEnabled());
  // As many lines sold as there are tickets: the other winners are 1 expected, and a
  // winning line takes 1 - e^-1 = 63.2 % of the jackpot on average.
  worth->LinesSoldBox()->setText("13,983,816");
  worth->OkButton()->click();
  Settle();
  EXPECT_EQ(MyTicketsScreen().jackpot, 200'000'000);
  EXPECT_EQ(MyTicketsScreen().linesSold, 13'983'816);
  screen->UpdateWindow();
  EXPECT_TRUE(screen->PictureDescription().contains("a winning line takes 63.2% of it"))
      << screen->PictureDescription().toStdString();
  EXPECT_TRUE(ShowsText(screen->Picture(), 12, 368,
                        "This is an Expectation over many Draws, not a Forecast of the next one.",
                        palette::DarkRed));
  // The numbers behind it are copied on the same terms.
  EXPECT_NE(screen->DataText().find("\nworth\tvalue\nprice\t1.00\njackpot\t2000000.00\n"
                                    "lines sold\t13983816\nlambda\t1.00\njackpot share\t0.632\n"),
            std::string::npos)
      << screen->DataText();
}

TEST_F(MyTicketsTest, TicketsAreImportedFromPastedTextWithAPreview) {
  AnalysisWindow* screen = OpenMyTickets();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Choose(screen, C::ImportTickets));
  auto* source = OpenDialog<ImportSourceDialog>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->windowTitle(), "Import Tickets");
  source->PasteBox()->setPlainText("3 9 17 22 35 41\n4 10 18 23 36 42\n1 2 3\n");
  source->PreviewButton()->click();
  Settle();
  auto* preview = OpenDialog<TicketImportDialog>();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Plan().added, 2);
  EXPECT_EQ(preview->Plan().rejected.size(), 1u);
  EXPECT_EQ(preview->Model()->rowCount(), 3);
  // A line without a price of its own takes the one the preview sets.
  preview->Terms()->PriceBox()->setText("1.50");
  Settle();
  EXPECT_EQ(preview->Plan().tickets[0].ticket.price, 150);
  ASSERT_TRUE(preview->ImportButton()->isEnabled());
  preview->ImportButton()->click();
  Settle();
  EXPECT_TRUE(TakeMessage().startsWith(
      "Kept 2 lines from the pasted text as My Tickets: 3 9 17 22 35 41 and 4 10 18 23 36 42."));
  ASSERT_EQ(Tickets().lines.size(), 2u);
  EXPECT_EQ(Tickets().lines[1].price, 150);

  // The same text again: every line is kept already, and taken again only when asked.
  TicketImportDialog* again =
      ShowTicketImportPreview(screen, "3 9 17 22 35 41\n", QStringLiteral("the pasted text"));
  again->Terms()->PriceBox()->setText("1.50");
  Settle();
  EXPECT_EQ(again->Plan().alreadyKept, 1);
  EXPECT_FALSE(again->ImportButton()->isEnabled());
  again->RepeatsBox()->setChecked(true);
  EXPECT_TRUE(again->ImportButton()->isEnabled());
  again->close();
}

TEST_F(MyTicketsTest, WhatIsNewIsNoLongerNewOnceTheScreenWasSeen) {
  AnalysisWindow* screen = OpenOnFixture();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Tickets().seen.newestDraw, 206);
  EXPECT_TRUE(HasColourIn(screen->Picture(), QRect(12, 28, 300, 10), palette::Yellow));
  Click(screen, ButtonId::ExitToMain);
  EXPECT_EQ(Tickets().seen.newestDraw, 209);
  screen = OpenMyTickets();
  EXPECT_TRUE(
      ShowsText(screen->Picture(), 12, 26, "Nothing new since you last looked.", readable::Grey));
  EXPECT_FALSE(HasColourIn(screen->Picture(), QRect(3, 3, 634, 392), palette::Yellow));
}

// A restore that takes the newest draws seen away: the draws entered in their place have
// not been seen, and are new.
TEST_F(MyTicketsTest, TheDrawsEnteredAfterARestoreTookTheSeenOnesAwayAreNew) {
  TicketBook book;
  book.lines.push_back({{1, 9, 17, 25, 30, 31}, 823, std::nullopt, DayRule::EveryDraw, 100, ""});
  Keep(book);
  const auto saveTheNextDraw = [this] {
    AnalysisWindow* entry = OpenEntry(1);
    ASSERT_NE(entry, nullptr);
    EnterNextDraw(entry);
    Click(entry, ButtonId::SaveNewData);
    Click(AnalysisWindow::FirstLevel(), ButtonId::ExitToMain);
  };
  saveTheNextDraw();
  Click(OpenMyTickets(), ButtonId::ExitToMain);
  ASSERT_EQ(Tickets().seen.newestDraw, 823);

  ASSERT_TRUE(Choose(main_, C::RestoreEarlierHistory));  // the history before the draw
  auto* restore = OpenDialog<RestoreDialog>();
  ASSERT_NE(restore, nullptr);
  restore->List()->setCurrentItem(restore->List()->topLevelItem(0));
  restore->RestoreButton()->click();
  Settle();
  TakeMessage();
  ASSERT_EQ(History().TotalDraws, 823);
  saveTheNextDraw();
  EXPECT_EQ(Ledger().NewDraws(), 1);
  EXPECT_EQ(Ledger().totals.newPlays, 1);
  EXPECT_EQ(BookAtTheNextStart().seen.newestDraw, 822);
}

}  // namespace
}  // namespace corvania
