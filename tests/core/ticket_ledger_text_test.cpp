// SPDX-License-Identifier: GPL-3.0-or-later
// My Tickets' ledger as text, on the book worked out by hand in ticket_ledger_test.cpp:
// the tab-separated numbers (Ctrl+Shift+C, the script's `data`, `corvania tickets --data`)
// and the report `corvania tickets` prints, each exactly; what a line is worth in words.

#include <gtest/gtest.h>

#include <string>

#include "screens/tickets/line_worth.h"
#include "screens/tickets/ticket_ledger_text.h"
#include "tests/ticket_fixtures.h"

namespace corvania {
namespace {

using testing_support::FixtureBook;
using testing_support::FixtureHistory;

TEST(TicketLedgerText, TheNumbersAsTabSeparatedTables) {
  const TicketBook book = FixtureBook();
  // The next draw's jackpot of 5,000,000.00 with as many lines sold as there are tickets:
  // a winning line takes 1 - 1/e of it.
  const LineWorthInput worth{
      .prizes = book.prizes, .price = 100, .jackpot = 500'000'000, .linesSold = 13'983'816};
  const std::string text = LedgerData(book, ComputeLedger(book, FixtureHistory()), worth);
  EXPECT_EQ(text,
            "line\tnumbers\tlabel\tfirst\tlast\tdays\tprice\tplays\tunrecorded\t6\t5 + bonus\t5\t"
            "4\t3\t2 or fewer\tbest\tbest date\tspent\twon\topen prizes\tnew plays\n"
            "1\t1 2 3 4 5 6\tFridays\t1991-03-01\t\tFridays\t1.00\t7\t1\t0\t1\t0\t0\t1\t4\t"
            "5 + bonus\t1991-03-29\t7.00\t1002.00\t0\t2\n"
            "2\t7 8 9 10 11 12\tuntil 206\t1991-03-15\t1991-04-02\tevery draw\t2.50\t5\t1\t0\t0\t"
            "0\t1\t1\t2\t4\t1991-04-02\t12.50\t22.00\t0\t0\n"
            "3\t7 8 9 10 11 12\tdearer from 207\t1991-04-05\t\tevery draw\t3.00\t3\t0\t0\t0\t1\t"
            "0\t0\t2\t5\t1991-04-09\t9.00\t100.00\t0\t3\n"
            "4\t13 14 15 16 17 18\tnot yet\t1992-02-25\t\tevery draw\t1.00\t0\t0\t0\t0\t0\t0\t0\t"
            "0\t\t\t0.00\t0.00\t0\t0\n"
            "5\t1 2 3 4 5 6\tone Tuesday\t1991-03-26\t1991-03-26\tTuesdays\t1.00\t1\t0\t1\t0\t0\t"
            "0\t0\t0\t6\t1991-03-26\t1.00\t0.00\t1\t0\n"
            "\n"
            "matched\tplays\texpected\tprize\twon\n"
            "6\t1\t0.00000100\t\t\n"
            "5 + bonus\t1\t0.00000601\t1000.00\t1000.00\n"
            "5\t1\t0.000252\t100.00\t100.00\n"
            "4\t1\t0.0136\t20.00\t20.00\n"
            "3\t2\t0.247\t2.00\t4.00\n"
            "2 or fewer\t8\t13.74\t0.00\t0.00\n"
            "\n"
            "total\tvalue\n"
            "lines\t5\nplays\t16\nunrecorded\t2\nchecked\t14\nspent\t29.50\nwon\t1124.00\n"
            "open prizes\t1\nnet\t1094.50\nexpected won\t0.80\nnew draws\t3\nnew plays\t5\n"
            "new won\t100.00\n"
            "\n"
            "date\tspent\twon\texpected\n"
            "1991-03-01\t1.00\t0.00\t0.06\n"
            "1991-03-08\t2.00\t2.00\t0.11\n"
            "1991-03-15\t5.50\t4.00\t0.23\n"
            "1991-03-22\t9.00\t4.00\t0.23\n"
            "1991-03-26\t12.50\t4.00\t0.34\n"
            "1991-03-29\t16.00\t1004.00\t0.46\n"
            "1991-04-02\t18.50\t1024.00\t0.51\n"
            "1991-04-05\t22.50\t1024.00\t0.63\n"
            "1991-04-09\t25.50\t1124.00\t0.68\n"
            "1991-04-12\t29.50\t1124.00\t0.80\n"
            "\n"
            // The other prizes: (6 x 1000 + 252 x 100 + 13545 x 20 + 246820 x 2) / 13983816;
            // the jackpot's part 5,000,000 x 0.632 / 13983816.
            "worth\tvalue\n"
            "price\t1.00\njackpot\t5000000.00\nlines sold\t13983816\nlambda\t1.00\n"
            "jackpot share\t0.632\nother prizes\t0.06\njackpot part\t0.23\nvalue\t0.28\n"
            "net\t-0.72\nbreak-even jackpot\t20863229.04\n");
}

TEST(TicketLedgerText, TheReportInPlainWords) {
  const TicketBook book = FixtureBook();
  EXPECT_EQ(
      LedgerReport(book, ComputeLedger(book, FixtureHistory())),
      "My Tickets: 5 lines checked against 210 draws, the newest on Friday April 12, 1991.\n"
      "\n"
      "  #  Numbers             Days        First       Last        Plays  Best              "
      "Spent           Won  New  Label\n"
      "  1    1  2  3  4  5  6  Fridays     1991-03-01  no end          7  5 + bonus          "
      "7.00      1,002.00    2  Fridays\n"
      "  2    7  8  9 10 11 12  every draw  1991-03-15  1991-04-02      5  4                 "
      "12.50         22.00       until 206\n"
      "  3    7  8  9 10 11 12  every draw  1991-04-05  no end          3  5                  "
      "9.00        100.00    3  dearer from 207\n"
      "  4   13 14 15 16 17 18  every draw  1992-02-25  no end          0  not yet            "
      "0.00          0.00       not yet\n"
      "  5    1  2  3  4  5  6  Tuesdays    1991-03-26  1991-03-26      1  6                  "
      "1.00          0.00       one Tuesday\n"
      "\n"
      "Totals: 16 plays of 5 lines (2 on draws whose numbers are not recorded: paid for, prize "
      "not known).\n"
      "Spent 29.50, won 1,124.00 and 1 prize whose amount is not set, net +1,094.50.\n"
      "New since you last looked: 5 plays on 3 draws, won 100.00.\n"
      "\n"
      "Matched       Plays  Chance expects         Prize\n"
      "6                 1      0.00000100       not set\n"
      "5 + bonus         1      0.00000601      1,000.00\n"
      "5                 1        0.000252        100.00\n"
      "4                 1          0.0136         20.00\n"
      "3                 2           0.247          2.00\n"
      "2 or fewer        8           13.74\n"
      "Chance expects winnings of 0.80 over the 14 checked plays (the prizes not set are left "
      "out).\n"
      "\n"
      "A line at 1.00 is worth 0.06 in the next draw, without the jackpot, which is not set. It "
      "is worth its price with a jackpot of 13,188,076.00. This is an expectation over many "
      "draws, not a forecast of the next one.\n");

  EXPECT_EQ(LedgerReport(TicketBook{}, ComputeLedger(TicketBook{}, FixtureHistory())),
            "My Tickets: 0 lines checked against 210 draws, the newest on Friday April 12, "
            "1991.\n");
}

TEST(TicketLedgerText, WhatALineIsWorthInWords) {
  PrizeTable prizes = FixtureBook().prizes;
  prizes.prizes[4].reset();  // 3 not set
  // (1.00 - (6·1000 + 252·100 + 13545·20) / 13983816) × 13983816 / (1 - 1/e) =
  // 13,681,716.00 / 0.63212 = 21,644,156.02 breaks even.
  const LineWorth shared = WorthOfLine(
      {.prizes = prizes, .price = 100, .jackpot = Cents{1'398'381'600}, .linesSold = 13'983'816});
  EXPECT_EQ(LineWorthText(shared, 100),
            "A line at 1.00 is worth 0.65 in the next draw, 0.63 of it from the jackpot of "
            "13,983,816.00 (shared with the other winners: a winning line takes 63.2% of it on "
            "average); prizes not set are left out. It is worth its price with a jackpot of "
            "21,644,156.02. This is an expectation over many draws, not a forecast of the next "
            "one.");
  const LineWorth cheap = WorthOfLine({.prizes = FixtureBook().prizes, .price = 5});
  EXPECT_NE(LineWorthText(cheap, 5).find("The other prizes alone make it worth its price."),
            std::string::npos);
}

}  // namespace
}  // namespace corvania
