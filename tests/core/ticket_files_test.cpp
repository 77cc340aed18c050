// SPDX-License-Identifier: GPL-3.0-or-later
// The ticket store's files as text: tickets.csv and prizes.csv written in the program's
// own form and read back unchanged; what spreadsheets and editors write back read as the
// same book; damaged files refused with the line and the fault. And the pieces under
// them: amounts of money, the days a line is played on, what a ticket and a label are.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/calendar.h"
#include "screens/tickets/ticket_book.h"
#include "screens/tickets/ticket_files.h"

namespace corvania {
namespace {

int DrawOn(int year, int month, int day) {
  const int draw = DrawHeldOn(year, month, day);
  EXPECT_GE(draw, 0) << year << "-" << month << "-" << day;
  return draw;
}

TicketLine Line(Ticket numbers, int first, std::optional<int> last, DayRule days, Cents price,
                std::string label) {
  return {numbers, first, last, days, price, std::move(label)};
}

// Three lines: open-ended, ended, and one with a label that needs quotes.
std::vector<TicketLine> SampleLines() {
  return {
      Line({3, 9, 17, 22, 35, 41}, DrawOn(1997, 2, 28), std::nullopt, DayRule::EveryDraw, 100,
           "syndicate"),
      Line({1, 2, 12, 19, 24, 30}, DrawOn(1990, 6, 1), DrawOn(1992, 5, 29), DayRule::Fridays, 50,
           "birthdays"),
      Line({5, 6, 7, 8, 48, 49}, DrawOn(1991, 3, 26), DrawOn(1991, 3, 26), DayRule::Tuesdays,
           123456, "Anna, \"Ben\" & me"),
  };
}

constexpr char kSampleText[] =
    "n1,n2,n3,n4,n5,n6,first,last,days,price,label\n"
    "3,9,17,22,35,41,1997-02-28,,every draw,1.00,syndicate\n"
    "1,2,12,19,24,30,1990-06-01,1992-05-29,Fridays,0.50,birthdays\n"
    "5,6,7,8,48,49,1991-03-26,1991-03-26,Tuesdays,1234.56,\"Anna, \"\"Ben\"\" & me\"\n";

std::vector<TicketLine> Parsed(const std::string& text) {
  auto parsed = ParseTicketsCsv(text);
  if (const auto* error = std::get_if<CsvError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<std::vector<TicketLine>>(parsed);
}

// ---------------------------------------------------------------------------------------
// tickets.csv

TEST(TicketsCsv, WritesItsOwnFormAndReadsItBackUnchanged) {
  EXPECT_EQ(FormatTicketsCsv(SampleLines()), kSampleText);
  EXPECT_EQ(Parsed(kSampleText), SampleLines());
  EXPECT_EQ(FormatTicketsCsv({}), "n1,n2,n3,n4,n5,n6,first,last,days,price,label\n");
  EXPECT_TRUE(Parsed(FormatTicketsCsv({})).empty());
  // The ends of what a line can hold.
  const std::vector<TicketLine> extremes{
      Line({44, 45, 46, 47, 48, 49}, 0, kLastTicketDraw, DayRule::EveryDraw, kMaxAmount,
           std::string(kMaxLabelLength, 'x')),
      Line({1, 2, 3, 4, 5, 6}, kLastTicketDraw, std::nullopt, DayRule::Tuesdays, 0, "Zürich Süd"),
  };
  EXPECT_EQ(Parsed(FormatTicketsCsv(extremes)), extremes);
}

TEST(TicketsCsv, ReadsWhatSpreadsheetsAndEditorsWriteBack) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string header = "n1,n2,n3,n4,n5,n6,first,last,days,price,label";
  const std::string one = "3,9,17,22,35,41,1997-02-28,,every draw,1.00,syndicate";
  const Case cases[] = {
      {"byte-order mark and CRLF", "\xEF\xBB\xBF" + header + "\r\n" + one + "\r\n"},
      {"lone CR line ends", header + "\r" + one + "\r"},
      {"no end after the last line", header + "\n" + one},
      {"semicolons",
       "n1;n2;n3;n4;n5;n6;first;last;days;price;label\n"
       "3;9;17;22;35;41;1997-02-28;;every draw;1,00;syndicate\n"},
      {"tabs",
       "n1\tn2\tn3\tn4\tn5\tn6\tfirst\tlast\tdays\tprice\tlabel\n"
       "3\t9\t17\t22\t35\t41\t1997-02-28\t\tevery draw\t1.00\tsyndicate\n"},
      {"quotes and blanks",
       "\"N1\", \"N2\",n3,n4,n5,n6, First ,LAST,Days,Price,Label\n"
       "\"3\", 9 ,17,22,35,41,\"1997-02-28\",\"\", Every Draw ,\"1.00\","
       "\" syndicate \"\n"},
      {"empty lines anywhere", header + "\n\n,,,,\n" + one + "\n\n ,, \n"},
      {"numbers in any order",
       header + "\n41,3,35,9,22,17,1997-02-28,,every draw,1.00,syndicate\n"},
      {"days spelt otherwise, empty days", header + "\n3,9,17,22,35,41,1997-02-28,,,1,syndicate\n"},
      {"day/month/year", header + "\n3,9,17,22,35,41,28/02/1997,,all,$1,syndicate\n"},
      {"month/day/year, 2-digit year",
       header + "\n3,9,17,22,35,41,2/28/97,,every,1.00 €,syndicate\n"},
      {"year/month/day", header + "\n3,9,17,22,35,41,1997/2/28,,EVERY DRAW,£1.0,syndicate\n"},
  };
  const std::vector<TicketLine> expected{SampleLines().front()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Parsed(c.text), expected);
  }
  // Missing fields at the end of a line are empty ones.
  std::vector<TicketLine> unlabelled = expected;
  unlabelled.front().label.clear();
  EXPECT_EQ(Parsed(header + "\n3,9,17,22,35,41,1997-02-28,,every draw,1.00\n"), unlabelled);
}

TEST(TicketsCsv, TheWholeFileSettlesHowItsDatesAreWritten) {
  const std::string header = "n1,n2,n3,n4,n5,n6,first,last,days,price,label\n";
  // 05/03/1996 is a draw's date both ways: Tuesday March 5 and Friday May 3.
  const std::string ambiguous = "1,2,3,4,5,6,05/03/1996,,every draw,1,\n";
  const auto firstDraws = [](const std::vector<TicketLine>& lines) {
    std::vector<int> draws;
    for (const TicketLine& line : lines) draws.push_back(line.firstDraw);
    return draws;
  };
  EXPECT_EQ(firstDraws(Parsed(header + ambiguous)), std::vector<int>{DrawOn(1996, 3, 5)});
  EXPECT_EQ(firstDraws(Parsed(header + ambiguous + "1,2,3,4,5,6,28/02/1997,,every draw,1,\n")),
            (std::vector<int>{DrawOn(1996, 3, 5), DrawOn(1997, 2, 28)}));
  EXPECT_EQ(firstDraws(Parsed(header + ambiguous + "1,2,3,4,5,6,02/28/1997,,every draw,1,\n")),
            (std::vector<int>{DrawOn(1996, 5, 3), DrawOn(1997, 2, 28)}));
}

TEST(TicketsCsv, RefusesADamagedFileWithTheLineAndTheFault) {
  struct Case {
    std::string lines;  // after the header
    int line;
    const char* fault;  // part of the message
  };
  const Case cases[] = {
      {"3,9,17,22,35,,1997-02-28,,every draw,1,", 2, "only 5 numbers"},
      {"3,9,17,22,35,35,1997-02-28,,every draw,1,", 2, "number 35 stands twice"},
      {"3,9,17,22,35,50,1997-02-28,,every draw,1,", 2, "number 50 is outside 1..49"},
      {"0,9,17,22,35,41,1997-02-28,,every draw,1,", 2, "number 0 is outside 1..49"},
      {"3,9,17,22,35,x,1997-02-28,,every draw,1,", 2, "\"x\" is not a number"},
      {"3,9,17,22,35,41,,,every draw,1,", 2, "no date of the first draw"},
      {"3,9,17,22,35,41,1997-02-26,,every draw,1,", 2, "a Wednesday, a day without a draw"},
      {"3,9,17,22,35,41,1987-04-24,,every draw,1,", 2, "before the first draw"},
      {"3,9,17,22,35,41,2400-01-07,,every draw,1,", 2, "the last draw the history can hold"},
      {"3,9,17,22,35,41,soon,,every draw,1,", 2, "\"soon\" is no date"},
      {"3,9,17,22,35,41,1997-02-28,1997-02-25,every draw,1,", 2,
       "Tuesday February 25, 1997, comes before the first, Friday February 28, 1997"},
      {"3,9,17,22,35,41,1997-02-28,,Mondays,1,", 2, "\"Mondays\" is none of every draw"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,,", 2, "no price of the line"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,1.5050,", 2, "\"1.5050\" is no price"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,-1,", 2, "\"-1\" is no price"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,1," + std::string(41, 'x'), 2,
       "longer than 40 characters"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,1,\"a\tb\"", 2, "control character"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,1,\xFC", 2, "not UTF-8"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,1,a,b", 2, "\"b\" is left over"},
      {"3,9,17,22,35,41,1997-02-28,,every draw,1,\"a", 2, "a quote is not closed"},
      // Dates written two ways.
      {"3,9,17,22,35,41,1997-02-28,,every draw,1,\n3,9,17,22,35,41,28/02/1997,,every draw,1,", 3,
       "written day/month/year, unlike the dates above it (line 2 has \"1997-02-28\")"},
      // The first fault in the file is told, though the dates are settled beforehand.
      {"3,9,17,22,35,99,1997-02-28,,every draw,1,\n3,9,17,22,35,41,28/02/1997,,every draw,1,", 2,
       "number 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const auto parsed = ParseTicketsCsv(std::string(kTicketsCsvHeader) + "\n" + c.lines + "\n");
    ASSERT_TRUE(std::holds_alternative<CsvError>(parsed));
    EXPECT_EQ(std::get<CsvError>(parsed).line, c.line);
    EXPECT_NE(std::get<CsvError>(parsed).message.find(c.fault), std::string::npos)
        << std::get<CsvError>(parsed).message;
  }
  for (const std::string text : {"", "n1,n2,n3\n", "numbers,first\n1,2\n"}) {
    const auto parsed = ParseTicketsCsv(text);
    ASSERT_TRUE(std::holds_alternative<CsvError>(parsed)) << text;
    EXPECT_EQ(std::get<CsvError>(parsed).line, 1);
    EXPECT_NE(std::get<CsvError>(parsed).message.find(kTicketsCsvHeader), std::string::npos);
  }
}

TEST(TicketsCsv, HoldsAtMostTenThousandLines) {
  std::string text = std::string(kTicketsCsvHeader) + "\n";
  for (int i = 0; i < kMaxTicketLines; ++i) text += "3,9,17,22,35,41,1997-02-28,,every draw,1,\n";
  EXPECT_EQ(Parsed(text).size(), static_cast<std::size_t>(kMaxTicketLines));
  text += "3,9,17,22,35,41,1997-02-28,,every draw,1,\n";
  const auto parsed = ParseTicketsCsv(text);
  ASSERT_TRUE(std::holds_alternative<CsvError>(parsed));
  EXPECT_EQ(std::get<CsvError>(parsed).line, kMaxTicketLines + 2);
}

// ---------------------------------------------------------------------------------------
// prizes.csv

TEST(PrizesCsv, WritesItsOwnFormAndReadsItBack) {
  PrizeTable table;
  table.prizes = {std::nullopt, Cents{25'000'000}, Cents{500'000}, Cents{10'000}, Cents{1'000}};
  constexpr char kText[] = "class,prize\n6,\n5 + bonus,250000.00\n5,5000.00\n4,100.00\n3,10.00\n";
  EXPECT_EQ(FormatPrizesCsv(table), kText);
  const auto read = [](const std::string& text) {
    auto parsed = ParsePrizesCsv(text);
    if (const auto* error = std::get_if<CsvError>(&parsed)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      return PrizeTable{};
    }
    return std::get<PrizeTable>(parsed);
  };
  EXPECT_EQ(read(kText), table);
  EXPECT_EQ(read("\xEF\xBB\xBF"
                 "Class;Prize\r\n3;10\r\n4;\"100,00\"\r\n5+1;250.000\r\n5;5.000,00\r\n6; \r\n"),
            table);
  EXPECT_EQ(read(FormatPrizesCsv(PrizeTable{})), PrizeTable{});
}

TEST(PrizesCsv, RefusesADamagedFileWithTheLineAndTheFault) {
  struct Case {
    const char* text;
    int line;
    const char* fault;
  };
  const Case cases[] = {
      {"prize,class\n", 1, "the first line must be \"class,prize\""},
      {"class,prize\n6,\n5 + bonus,\n5,\n4,\n3,\n2,1\n", 7, "\"2\" is no prize class"},
      {"class,prize\n6,\n5 + bonus,\n5,\n4,\n4,1\n3,\n", 6, "class 4 stands twice, also on line 5"},
      {"class,prize\n6,\n5 + bonus,\n5,\n3,\n", 0, "no line for class 4"},
      {"class,prize\n6,lots\n5 + bonus,\n5,\n4,\n3,\n", 2, "\"lots\" is no prize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParsePrizesCsv(c.text);
    ASSERT_TRUE(std::holds_alternative<CsvError>(parsed));
    EXPECT_EQ(std::get<CsvError>(parsed).line, c.line);
    EXPECT_NE(std::get<CsvError>(parsed).message.find(c.fault), std::string::npos)
        << std::get<CsvError>(parsed).message;
  }
}

// A spreadsheet's "Unicode text" is refused as such, not by a fault of its second line.
TEST(TicketFilesCsv, AFileInAnotherEncodingIsRefusedNamingIt) {
  // `ascii` in UTF-16 or UTF-32, little- or big-endian, with or without its byte-order mark.
  const auto encoded = [](std::string_view ascii, int width, bool big, bool mark) {
    std::string text;
    const auto put = [&](char32_t c) {
      for (int i = 0; i < width; ++i) {
        const int shift = 8 * (big ? width - 1 - i : i);
        text += static_cast<char>((c >> shift) & 0xFF);
      }
    };
    if (mark) put(0xFEFF);
    for (const char c : ascii) put(static_cast<unsigned char>(c));
    return text;
  };
  struct Form {
    int width;
    bool big, mark;
    const char* said;
  };
  const Form forms[] = {{2, false, true, "UTF-16"},
                        {2, true, true, "UTF-16"},
                        {2, false, false, "UTF-16"},
                        {4, false, true, "UTF-32"}};
  const std::string tickets =
      std::string(kTicketsCsvHeader) + "\r\n3,9,17,22,35,41,1997-02-28,,every draw,1.00,a\r\n";
  const std::string prizes = "class,prize\r\n6,\r\n5 + bonus,\r\n5,\r\n4,\r\n3,10\r\n";
  for (const Form& form : forms) {
    SCOPED_TRACE(form.said + std::string(form.big ? " big-endian" : "") +
                 (form.mark ? " with its mark" : ""));
    const auto tickets_read = ParseTicketsCsv(encoded(tickets, form.width, form.big, form.mark));
    const auto prizes_read = ParsePrizesCsv(encoded(prizes, form.width, form.big, form.mark));
    for (const CsvError* error :
         {std::get_if<CsvError>(&tickets_read), std::get_if<CsvError>(&prizes_read)}) {
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->line, 1);
      EXPECT_NE(error->message.find(std::string("the file is ") + form.said), std::string::npos)
          << error->message;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Pieces

TEST(TicketAmounts, ReadAsSpreadsheetsShowMoneyAndWrittenInOneForm) {
  struct Case {
    const char* text;
    std::optional<Cents> amount;
  };
  const Case cases[] = {
      {"1", 100},
      {"1.5", 150},
      {"1,50", 150},
      {"0.05", 5},
      {"1,000", 100'000},
      {"1.000", 100'000},
      {"1,234.50", 123'450},
      {"1.234,50", 123'450},
      {"12,345,678", 1'234'567'800},
      {"$2", 200},
      {"2,50 €", 250},
      {"£ 3", 300},
      {"99999999.99", kMaxAmount},
      {"100000000", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"1.505", 150'500},
      {"1,2345", std::nullopt},
      {"12,34,567", std::nullopt},
      {"1,234,56.00", std::nullopt},
      {"1.234.5", std::nullopt},
      {"1,234,50", std::nullopt},
      {".5", std::nullopt},
      {"1.", std::nullopt},
      {"1 000", std::nullopt},
      {"$", std::nullopt},
      {"1e3", std::nullopt},
      {"1.0.0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAmount(c.text), c.amount) << c.text;
  EXPECT_EQ(AmountText(123'450), "1234.50");
  EXPECT_EQ(AmountText(5), "0.05");
  EXPECT_EQ(AmountText(-1'250), "-12.50");
  EXPECT_EQ(GroupedAmountText(123'456'789), "1,234,567.89");
  EXPECT_EQ(GroupedAmountText(-99), "-0.99");
}

TEST(TicketDays, EachRuleIsTheDrawsOfItsWeekdays) {
  std::array<int, 3> before{};
  for (int draw = 0; draw <= kMaxTotalDraws; ++draw) {
    const int weekday = DateOfDraw(draw).weekday;
    for (const DayRule rule : kAllDayRules) {
      ASSERT_EQ(DrawsOnDaysBefore(rule, draw), before[static_cast<std::size_t>(rule)]) << draw;
      const bool plays = rule == DayRule::EveryDraw || (rule == DayRule::Fridays && weekday == 5) ||
                         (rule == DayRule::Tuesdays && weekday == 2);
      ASSERT_EQ(PlaysOn(rule, draw), plays) << draw;
      before[static_cast<std::size_t>(rule)] += plays ? 1 : 0;
    }
  }
  EXPECT_EQ(ReadDayRule("Fridays only"), DayRule::Fridays);
  EXPECT_EQ(ReadDayRule("Dienstag"), DayRule::Tuesdays);
  EXPECT_EQ(ReadDayRule("Wednesdays"), std::nullopt);
}

TEST(TicketLines, WhatIsATicketAndALabel) {
  struct Case {
    std::vector<int> numbers;
    const char* fault;  // nullptr: a ticket
  };
  const Case cases[] = {
      {{41, 3, 35, 9, 22, 17}, nullptr},
      {{3, 9, 17, 22, 35}, "only 5 numbers"},
      {{}, "only 0 numbers"},
      {{3, 9, 17, 22, 35, 41, 44}, "7 numbers"},
      {{3, 9, 17, 22, 35, 3}, "number 3 stands twice"},
      {{3, 9, 17, 22, 35, 0}, "number 0 is outside 1..49"},
      {{3, 9, 17, 22, 35, 50}, "number 50 is outside 1..49"},
  };
  for (const Case& c : cases) {
    const TicketOrFault ticket = TicketOf(c.numbers);
    if (c.fault == nullptr) {
      EXPECT_EQ(ticket.ticket, (Ticket{3, 9, 17, 22, 35, 41}));
    } else {
      EXPECT_FALSE(ticket.ticket);
      EXPECT_NE(ticket.fault.find(c.fault), std::string::npos) << ticket.fault;
    }
  }
  EXPECT_EQ(LabelFault(""), "");
  EXPECT_EQ(LabelFault("Zoë & Jürgen, 4th floor"), "");
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "é";
  EXPECT_EQ(LabelFault(forty), "");
  EXPECT_NE(LabelFault(forty + "e"), "");
  for (const char* bad :
       {"a\nb", "\x7f", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF5\x80\x80\x80"}) {
    EXPECT_NE(LabelFault(bad), "") << Excerpt(bad);
  }

  TicketLine line = SampleLines().front();
  EXPECT_EQ(TicketLineFault(line), "");
  line.lastDraw = line.firstDraw - 1;
  EXPECT_EQ(TicketLineFault(line), "the last draw comes before the first");
  line = SampleLines().front();
  line.numbers = {9, 3, 17, 22, 35, 41};
  EXPECT_EQ(TicketLineFault(line), "the numbers are not ascending");
  line = SampleLines().front();
  line.price = kMaxAmount + 1;
  EXPECT_NE(TicketLineFault(line), "");
}

TEST(SeenMarker, IsTheNewestDrawSeenAsItsDate) {
  EXPECT_EQ(SeenNow(823), SeenMarker{822});
  EXPECT_EQ(SeenNow(0), SeenMarker{});
  EXPECT_EQ(SeenMarkerText(SeenNow(823)), "1997-02-25");
  EXPECT_EQ(ReadSeenMarker("1997-02-25"), SeenNow(823));
  EXPECT_EQ(SeenMarkerText(SeenMarker{}), "");
  for (const char* text : {"", "1997-02-26", "soon", "25/02/1997"}) {
    EXPECT_EQ(ReadSeenMarker(text), SeenMarker{}) << text;
  }
}

}  // namespace
}  // namespace corvania
