// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/ticket_ledger_text.h"

#include <charconv>
#include <cmath>
#include <span>
#include <vector>

#include "history/calendar.h"
#include "history/import_text.h"
#include "history/text_format.h"
#include "screens/tickets/match_stats.h"
#include "screens/tickets/ticket_files.h"

namespace corvania {
namespace {

std::string IsoOf(int draw) { return IsoDateText(DateOfDraw(draw)); }

// An amount worked out in cents, with two decimals of the currency unit: "1234.56", or
// grouped "1,234.56". (A break-even jackpot can pass what a Cents holds.)
std::string CentsText(double cents, bool grouped = false) {
  char digits[400];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::round(cents) / 100.0,
                                 std::chars_format::fixed, 2)
                       .ptr;
  std::string text(digits, end);
  if (!grouped) return text;
  const std::size_t point = text.find('.');
  const std::size_t lead = text.front() == '-' ? 1 : 0;
  for (std::size_t at = point; at > lead + 3; at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

std::string GroupedCentsText(double cents) { return CentsText(cents, true); }

std::string NumbersText(const Ticket& numbers, std::size_t width) {
  std::string text;
  for (const std::uint8_t n : numbers) {
    if (width == 0 && !text.empty()) text += ' ';
    text += width == 0 ? std::to_string(n) : RightAligned(n, width);
  }
  return text;
}

std::string BestText(const LineLedger& line) {
  if (!line.best) return {};
  if (line.best->matchClass == MatchClass::TwoOrFewer)
    return std::to_string(line.best->mainMatched);
  return std::string(MatchClassName(line.best->matchClass));
}

// A row of tab-separated fields, ended by a line end.
void AddRow(std::string& text, const std::vector<std::string>& fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) text += '\t';
    text += field;
    first = false;
  }
  text += '\n';
}

std::string ExpectedText(double expected) { return FixedText(expected, 2, 3); }

std::string LinesData(const TicketBook& book, const TicketLedger& ledger) {
  std::string text =
      "line\tnumbers\tlabel\tfirst\tlast\tdays\tprice\tplays\tunrecorded\t6\t5 + bonus\t5\t4\t3\t"
      "2 or fewer\tbest\tbest date\tspent\twon\topen prizes\tnew plays\n";
  for (std::size_t i = 0; i < book.lines.size(); ++i) {
    const TicketLine& line = book.lines[i];
    const LineLedger& checked = ledger.lines[i];
    std::vector<std::string> fields{std::to_string(i + 1),
                                    NumbersText(line.numbers, 0),
                                    line.label,
                                    IsoOf(line.firstDraw),
                                    line.lastDraw ? IsoOf(*line.lastDraw) : "",
                                    std::string(DayRuleName(line.days)),
                                    AmountText(line.price),
                                    std::to_string(checked.plays),
                                    std::to_string(checked.unrecorded)};
    for (const int hits : checked.hits) fields.push_back(std::to_string(hits));
    fields.insert(fields.end(),
                  {BestText(checked), checked.best ? IsoOf(checked.best->draw) : "",
                   AmountText(checked.spent), AmountText(checked.won),
                   std::to_string(checked.openPrizeHits), std::to_string(checked.newPlays)});
    AddRow(text, fields);
  }
  return text;
}

std::string ClassesData(const TicketBook& book, const LedgerTotals& totals) {
  std::string text = "matched\tplays\texpected\tprize\twon\n";
  for (const MatchClass matchClass : kAllMatchClasses) {
    const auto at = static_cast<std::size_t>(IndexOf(matchClass));
    const std::optional<Cents> prize = book.prizes.PrizeOf(matchClass);
    AddRow(text, {std::string(MatchClassName(matchClass)), std::to_string(totals.hits[at]),
                  ExpectedText(totals.expected[at]), prize ? AmountText(*prize) : "",
                  prize ? AmountText(*prize * totals.hits[at]) : ""});
  }
  return text;
}

std::string TotalsData(const TicketLedger& ledger) {
  const LedgerTotals& totals = ledger.totals;
  std::string text = "total\tvalue\n";
  AddRow(text, {"lines", std::to_string(totals.lines)});
  AddRow(text, {"plays", std::to_string(totals.plays)});
  AddRow(text, {"unrecorded", std::to_string(totals.unrecorded)});
  AddRow(text, {"checked", std::to_string(totals.CheckedPlays())});
  AddRow(text, {"spent", AmountText(totals.spent)});
  AddRow(text, {"won", AmountText(totals.won)});
  AddRow(text, {"open prizes", std::to_string(totals.openPrizeHits)});
  AddRow(text, {"net", AmountText(totals.Net())});
  AddRow(text, {"expected won", CentsText(totals.expectedWon)});
  AddRow(text, {"new draws", std::to_string(ledger.NewDraws())});
  AddRow(text, {"new plays", std::to_string(totals.newPlays)});
  AddRow(text, {"new won", AmountText(totals.newWon)});
  return text;
}

std::string SeriesData(const TicketLedger& ledger) {
  std::string text = "date\tspent\twon\texpected\n";
  for (const LedgerPoint& point : ledger.series) {
    AddRow(text, {IsoOf(point.draw), AmountText(point.spent), AmountText(point.won),
                  CentsText(point.expectedWon)});
  }
  return text;
}

// What a line is worth in the next draw, as the summary shows it: the terms (the jackpot
// and the lines sold empty when not given) and what comes of them.
std::string WorthData(const LineWorthInput& input) {
  const LineWorth worth = WorthOfLine(input);
  std::string text = "worth\tvalue\n";
  AddRow(text, {"price", AmountText(input.price)});
  AddRow(text, {"jackpot", worth.jackpot ? AmountText(*worth.jackpot) : ""});
  AddRow(text, {"lines sold", input.linesSold ? std::to_string(*input.linesSold) : ""});
  AddRow(text, {"lambda", FixedText(worth.lambda, 2, 3)});
  AddRow(text, {"jackpot share", FixedText(worth.jackpotShare, 2, 3)});
  AddRow(text, {"other prizes", CentsText(worth.otherPrizes)});
  AddRow(text, {"jackpot part", CentsText(worth.jackpotPart)});
  AddRow(text, {"value", CentsText(worth.value)});
  AddRow(text, {"net", CentsText(worth.net)});
  AddRow(text, {"break-even jackpot", CentsText(worth.breakEvenJackpot)});
  return text;
}

std::string Plural(std::int64_t count, const char* one, const char* many) {
  return GroupedDigits(static_cast<std::uint64_t>(count)) + " " + (count == 1 ? one : many);
}

std::string SignedAmountText(Cents amount) {
  return (amount > 0 ? "+" : "") + GroupedAmountText(amount);
}

// A column of the report: its width, and whether its cells stand at its right edge.
struct Column {
  std::size_t width;
  bool right;
};

// One line of the report: the cells in their columns, two blanks apart; a cell wider
// than its column pushes the rest along.
std::string ReportRow(std::span<const Column> columns, const std::vector<std::string>& cells) {
  std::string text;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text += "  ";
    text += columns[i].right ? PaddedLeft(cells[i], columns[i].width)
                             : PaddedRight(cells[i], columns[i].width);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + '\n';
}

std::string LinesReport(const TicketBook& book, const TicketLedger& ledger) {
  static constexpr Column kColumns[] = {{3, true},   {18, false}, {10, false}, {10, false},
                                        {10, false}, {5, true},   {9, false},  {12, true},
                                        {12, true},  {3, true},   {0, false}};
  std::string text = ReportRow(kColumns, {"#", "Numbers", "Days", "First", "Last", "Plays", "Best",
                                          "Spent", "Won", "New", "Label"});
  for (std::size_t i = 0; i < book.lines.size(); ++i) {
    const TicketLine& line = book.lines[i];
    const LineLedger& checked = ledger.lines[i];
    std::string best = BestText(checked);
    if (checked.plays == 0) best = line.firstDraw >= ledger.historyDraws ? "not yet" : "-";
    text += ReportRow(
        kColumns, {std::to_string(i + 1), NumbersText(line.numbers, 3),
                   std::string(DayRuleName(line.days)), IsoOf(line.firstDraw),
                   line.lastDraw ? IsoOf(*line.lastDraw) : "no end", std::to_string(checked.plays),
                   best, GroupedAmountText(checked.spent), GroupedAmountText(checked.won),
                   checked.newPlays > 0 ? std::to_string(checked.newPlays) : "", line.label});
  }
  return text;
}

std::string TotalsReport(const TicketLedger& ledger) {
  const LedgerTotals& totals = ledger.totals;
  std::string text = "Totals: " + Plural(totals.plays, "play", "plays") + " of " +
                     Plural(totals.lines, "line", "lines");
  if (totals.unrecorded > 0) {
    text += " (" + GroupedDigits(static_cast<std::uint64_t>(totals.unrecorded)) +
            " on draws whose numbers are not recorded: paid for, prize not known)";
  }
  text += ".\nSpent " + GroupedAmountText(totals.spent) + ", won " + GroupedAmountText(totals.won);
  if (totals.openPrizeHits > 0) {
    text += " and " + Plural(totals.openPrizeHits, "prize", "prizes") + " whose amount is not set";
  }
  text += ", net " + SignedAmountText(totals.Net()) + ".\n";
  if (ledger.NewDraws() > 0) {
    text += "New since you last looked: " + Plural(totals.newPlays, "play", "plays") + " on " +
            Plural(ledger.NewDraws(), "draw", "draws") + ", won " +
            GroupedAmountText(totals.newWon) + ".\n";
  }
  return text;
}

std::string ClassesReport(const TicketBook& book, const LedgerTotals& totals) {
  static constexpr Column kColumns[] = {{10, false}, {7, true}, {14, true}, {12, true}};
  std::string text = ReportRow(kColumns, {"Matched", "Plays", "Chance expects", "Prize"});
  for (const MatchClass matchClass : kAllMatchClasses) {
    const auto at = static_cast<std::size_t>(IndexOf(matchClass));
    const std::optional<Cents> prize = book.prizes.PrizeOf(matchClass);
    std::string prizeText = prize ? GroupedAmountText(*prize) : "not set";
    if (matchClass == MatchClass::TwoOrFewer) prizeText.clear();
    text += ReportRow(kColumns, {std::string(MatchClassName(matchClass)),
                                 GroupedDigits(static_cast<std::uint64_t>(totals.hits[at])),
                                 ExpectedText(totals.expected[at]), prizeText});
  }
  text += "Chance expects winnings of " + GroupedCentsText(totals.expectedWon) + " over the " +
          Plural(totals.CheckedPlays(), "checked play", "checked plays");
  if (totals.expectedLeavesOut) text += " (the prizes not set are left out)";
  return text + ".\n";
}

}  // namespace

std::string LedgerData(const TicketBook& book, const TicketLedger& ledger,
                       const LineWorthInput& worth) {
  return LinesData(book, ledger) + "\n" + ClassesData(book, ledger.totals) + "\n" +
         TotalsData(ledger) + "\n" + SeriesData(ledger) + "\n" + WorthData(worth);
}

std::string LedgerReport(const TicketBook& book, const TicketLedger& ledger) {
  std::string text = "My Tickets: " + Plural(ledger.totals.lines, "line", "lines");
  if (ledger.historyDraws > 0) {
    text += " checked against " + Plural(ledger.historyDraws, "draw", "draws") +
            ", the newest on " + PlainDrawDate(ledger.historyDraws - 1);
  }
  text += ".\n";
  if (book.lines.empty()) return text;
  text += "\n" + LinesReport(book, ledger) + "\n" + TotalsReport(ledger) + "\n" +
          ClassesReport(book, ledger.totals) + "\n";
  const Cents price = book.lines.back().price;
  return text + LineWorthText(WorthOfLine({.prizes = book.prizes, .price = price}), price) + "\n";
}

std::string LineWorthText(const LineWorth& worth, Cents price) {
  std::string text = "A line at " + GroupedAmountText(price) + " is worth " +
                     GroupedCentsText(worth.value) + " in the next draw";
  if (!worth.jackpot) {
    text += ", without the jackpot, which is not set";
  } else {
    text += ", " + GroupedCentsText(worth.jackpotPart) + " of it from the jackpot of " +
            GroupedAmountText(*worth.jackpot);
    if (worth.lambda > 0) {
      text += " (shared with the other winners: a winning line takes " +
              FixedText(100 * worth.jackpotShare, 1, 3) + "% of it on average)";
    }
  }
  text += worth.leavesOut ? "; prizes not set are left out. " : ". ";
  if (worth.breakEvenJackpot > 0) {
    text += "It is worth its price with a jackpot of " + GroupedCentsText(worth.breakEvenJackpot) +
            ". ";
  } else {
    text += "The other prizes alone make it worth its price. ";
  }
  return text + "This is an expectation over many draws, not a forecast of the next one.";
}

}  // namespace corvania
