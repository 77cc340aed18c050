// SPDX-License-Identifier: GPL-3.0-or-later
// Every new draw checked against the tickets: which draws a change of the history brings
// in or changes, the prizes the hand-worked book wins on them (a line played only on
// Fridays, a jackpot on a Tuesday, a bonus hit, an unrecorded draw, lines that ended or
// have not begun), and what the desktop notice says of them.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "screens/tickets/ticket_checks.h"
#include "tests/ticket_fixtures.h"

namespace corvania {
namespace {

using testing_support::Draw;
using testing_support::FixtureBook;
using testing_support::FixtureHistory;
using C = MatchClass;

std::vector<int> DrawsFrom(int first, int end) {
  std::vector<int> draws(static_cast<std::size_t>(end - first));
  std::iota(draws.begin(), draws.end(), first);
  return draws;
}

TEST(TicketChecks, TheChangedDrawsAreTheNewAndTheCorrectedOnes) {
  const std::vector<DrawRecord> before = FixtureHistory();
  std::vector<DrawRecord> appended = before;
  appended.push_back(Draw({1, 2, 3, 4, 5, 6}, 7));
  appended.push_back(Draw({1, 2, 3, 4, 5, 7}, 8));
  std::vector<DrawRecord> corrected = before;
  corrected[205] = Draw({1, 2, 3, 4, 5, 31}, 6);
  std::vector<DrawRecord> shorter(before.begin(), before.begin() + 205);
  shorter[100] = Draw({1, 2, 3, 4, 5, 6}, 7);
  EXPECT_EQ(ChangedDraws(before, before), std::vector<int>{});
  EXPECT_EQ(ChangedDraws(before, appended), (std::vector<int>{210, 211}));
  EXPECT_EQ(ChangedDraws(before, corrected), std::vector<int>{205});
  // A restore of a shorter history: the draws it no longer holds are no draws to check.
  EXPECT_EQ(ChangedDraws(before, shorter), std::vector<int>{100});
}

TEST(TicketChecks, ThePrizesOfTheHandWorkedBook) {
  const TicketBook book = FixtureBook();
  const std::vector<DrawRecord> archive = FixtureHistory();
  // Line 1 (1..6, Fridays) matches 3 on 201 and 5 + bonus on 205, not the Tuesday 204;
  // lines 2 and 3 (7..12, until 206 and from 207) 3 on 202, 4 on 206, 5 on 208; line 5
  // (1..6 on Tuesday 204 alone) the jackpot, whose prize is open. The unrecorded 203, the
  // twos of 209 and the line from 300 win nothing.
  const std::vector<PrizeHit> all = {
      {0, 201, C::Three, 200},        {1, 202, C::Three, 200},
      {4, 204, C::Six, std::nullopt}, {0, 205, C::FivePlusBonus, 100'000},
      {1, 206, C::Four, 2'000},       {2, 208, C::Five, 10'000}};
  EXPECT_EQ(PrizeHitsOn(book, archive, DrawsFrom(0, 210)), all);
  EXPECT_EQ(PrizeHitsOn(book, archive, std::vector<int>{203, 204, 209}),
            (std::vector<PrizeHit>{all[2]}));
  EXPECT_EQ(PrizeHitsOn(book, archive, std::vector<int>{207}), std::vector<PrizeHit>{});

  TicketBook empty;
  EXPECT_EQ(PrizeHitsOn(empty, archive, DrawsFrom(0, 210)), std::vector<PrizeHit>{});
}

// A prize is told once: a correction that leaves a line's class in a draw as it was
// brings no new prize, one that changes the class brings the new one.
TEST(TicketChecks, TheNewPrizesOfAChangeAreThoseTheLinesDidNotHave) {
  const TicketBook book = FixtureBook();
  const std::vector<DrawRecord> before = FixtureHistory();
  struct Case {
    const char* what;
    int draw;
    DrawRecord record;
    std::vector<PrizeHit> told;
  };
  const Case cases[] = {
      {"206's bonus corrected: line 2 keeps its 4", 206, Draw({7, 8, 9, 10, 30, 31}, 12), {}},
      {"205's bonus corrected: line 1's 5 + bonus becomes a 5",
       205,
       Draw({1, 2, 3, 4, 5, 30}, 29),
       {{0, 205, C::Five, 10'000}}},
      {"202 corrected: line 2's 3 taken away", 202, Draw({1, 2, 7, 8, 40, 41}, 42), {}},
      {"the unrecorded 203 recorded: a 4 for line 1",
       203,
       Draw({1, 2, 3, 4, 40, 41}, 42),
       {{0, 203, C::Four, 2'000}}},
      {"the next draw 210: a 3 for line 3",
       210,
       Draw({7, 8, 9, 20, 21, 22}, 23),
       {{2, 210, C::Three, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawRecord> after = before;
    if (c.draw == static_cast<int>(after.size())) after.emplace_back();
    after[static_cast<std::size_t>(c.draw)] = c.record;
    EXPECT_EQ(NewPrizeHits(book, before, after), c.told);
  }
  EXPECT_EQ(NewPrizeHits(book, {}, before), PrizeHitsOn(book, before, DrawsFrom(0, 210)));
}

TEST(TicketChecks, TheNoticeNamesOnePrizeAndCountsSeveral) {
  const TicketBook book = FixtureBook();
  const std::vector<PrizeHit> hits = PrizeHitsOn(book, FixtureHistory(), DrawsFrom(0, 210));
  ASSERT_EQ(hits.size(), 6u);

  const PrizeNotice one = NoticeOfHits(book, std::span(hits).subspan(3, 1));
  EXPECT_EQ(one.summary, "My Tickets: 5 + bonus matched on Friday March 29, 1991");
  EXPECT_EQ(one.body,
            "Line 1, 1 2 3 4 5 6: 5 + bonus matched on Friday March 29, 1991, a prize of "
            "1,000.00.");

  const PrizeNotice jackpot = NoticeOfHits(book, std::span(hits).subspan(2, 1));
  EXPECT_EQ(jackpot.body,
            "Line 5, 1 2 3 4 5 6: 6 matched on Tuesday March 26, 1991, a prize whose amount is "
            "not set.");

  const std::vector<PrizeHit> sameDraw = {{0, 205, C::FivePlusBonus, 100'000},
                                          {1, 205, C::Three, 200}};
  EXPECT_EQ(NoticeOfHits(book, sameDraw).summary, "My Tickets: 2 prizes on Friday March 29, 1991");

  const PrizeNotice all = NoticeOfHits(book, hits);
  EXPECT_EQ(all.summary, "My Tickets: 6 prizes in the new draws");
  const std::string lastLine = all.body.substr(all.body.rfind('\n') + 1);
  EXPECT_EQ(lastLine, "And 1 more: My Tickets (More Analyses) shows them all.");
  EXPECT_EQ(std::count(all.body.begin(), all.body.end(), '\n'), kNoticedHits);
}

}  // namespace
}  // namespace corvania
