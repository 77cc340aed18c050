// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/ticket_files.h"

#include <algorithm>
#include <cctype>

#include "history/calendar.h"
#include "history/csv_text.h"
#include "history/date_forms.h"

namespace corvania {
namespace {

inline constexpr std::string_view kCurrencySigns[] = {"$", "\xE2\x82\xAC", "\xC2\xA3"};
enum TicketsColumn : std::size_t { kFirst = kTicketSize, kLast, kDays, kPrice, kLabel };

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view WithoutCurrencySign(std::string_view text) {
  text = TrimmedBlanks(text);
  for (const std::string_view sign : kCurrencySigns) {
    if (text.starts_with(sign)) return TrimmedBlanks(text.substr(sign.size()));
    if (text.ends_with(sign)) return TrimmedBlanks(text.substr(0, text.size() - sign.size()));
  }
  return text;
}

// Whole units written with digits, in groups of three split by `group` after a first
// group of one to three digits when the text has such marks; never `decimal`.
std::optional<Cents> WholeUnits(std::string_view text, char decimal) {
  Cents units = 0;
  int run = 0;
  char group = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      units = units * 10 + (c - '0');
      ++run;
      if (units > kMaxAmount / 100) return std::nullopt;
    } else if ((c == '.' || c == ',') && c != decimal && (group == 0 || c == group)) {
      if (group == 0 ? run < 1 || run > 3 : run != 3) return std::nullopt;
      group = c;
      run = 0;
    } else {
      return std::nullopt;
    }
  }
  if (run == 0 || (group != 0 && run != 3)) return std::nullopt;
  return units;
}

// The header's names, without regard to case, blanks and marks ("First" is "first").
bool IsHeader(const std::vector<std::string>& fields, std::string_view header) {
  std::vector<std::string> names;
  SplitCsvLine(header, names);
  return fields.size() == names.size() &&
         std::equal(fields.begin(), fields.end(), names.begin(),
                    [](const std::string& field, const std::string& name) {
                      return NormalizedName(field) == name;
                    });
}

// A line of a file under its header, with exactly the header's count of fields.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// The rows of a file whose first line is `header`, with ',', ';' or a tab between the
// fields as the header has them; at most `maxRows` (`rowsName` names them in the fault).
std::variant<std::vector<CsvRow>, CsvError> ReadRows(std::string_view text, std::string_view header,
                                                     int maxRows, std::string_view rowsName) {
  if (std::string encoding = UnreadableEncoding(text); !encoding.empty()) {
    return CsvError{1, std::move(encoding)};
  }
  const TextLines lines = SplitLines(WithoutByteOrderMark(text));
  if (lines.tooMany) {
    return CsvError{0, "the file has more than " + std::to_string(kMaxImportLines) + " lines"};
  }
  const std::size_t columns =
      static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')) + 1;
  std::optional<FieldSeparator> separator;
  std::vector<std::string> fields;
  if (!lines.lines.empty()) {
    for (const FieldSeparator candidate :
         {FieldSeparator::Comma, FieldSeparator::Semicolon, FieldSeparator::Tab}) {
      if (SplitFields(lines.lines.front().text, candidate, fields).empty() &&
          IsHeader(fields, header)) {
        separator = candidate;
        break;
      }
    }
  }
  if (!separator) return CsvError{1, "the first line must be \"" + std::string(header) + "\""};
  std::vector<CsvRow> rows;
  for (std::size_t i = 1; i < lines.lines.size(); ++i) {
    const TextLine& line = lines.lines[i];
    if (IsEmptyLine(line.text, *separator)) continue;
    if (std::string fault = SplitFields(line.text, *separator, fields); !fault.empty()) {
      return CsvError{line.number, std::move(fault)};
    }
    if (const std::optional<LineFault> fault = LeftOverField(fields, columns)) {
      return CsvError{line.number, fault->message};
    }
    if (static_cast<int>(rows.size()) == maxRows) {
      return CsvError{line.number,
                      "more than " + std::to_string(maxRows) + " " + std::string(rowsName)};
    }
    fields.resize(columns);
    rows.push_back({line.number, fields});
  }
  return rows;
}

// How the dates of tickets.csv are written: the forms of draws.csv under which every date
// so far is a draw's date, and the first date, for messages.
class FileDates {
 public:
  // Narrows the forms by one more date; the fault when it names no draw, or none under the
  // forms of the dates before it.
  std::string Take(std::string_view text, int line) {
    const DatesByForm days = ReadDateInEveryForm(text);
    DateForms drawForms;
    std::optional<DateForm> dayForm;
    for (int f = 0; f < kDateFormCount; ++f) {
      const auto form = static_cast<DateForm>(f);
      const std::optional<CalendarDay>& day = days[static_cast<std::size_t>(f)];
      if (!day) continue;
      if (!dayForm) dayForm = form;
      const int draw = DrawHeldOn(day->year, day->month, day->day);
      if (draw >= 0 && draw <= kLastTicketDraw) drawForms.Add(form);
    }
    if (drawForms.Empty()) return NoDrawFault(text, dayForm);
    const DateForms both = forms_ & drawForms;
    if (both.Empty()) {
      return "the date " + Excerpt(text) + " is written " +
             std::string(DateFormName(drawForms.First())) + ", unlike the dates above it (line " +
             std::to_string(firstLine_) + " has " + Excerpt(firstText_) +
             "); every date must be written the same way";
    }
    if (firstLine_ == 0) {
      firstLine_ = line;
      firstText_ = std::string(text);
    }
    forms_ = both;
    return {};
  }

  // The draw of a date that Take took, in the form the whole file settles on.
  std::variant<int, LineFault> DrawOf(std::string_view text) const {
    const std::optional<CalendarDay> day = ReadDate(text, forms_.First());
    return DrawHeldOn(day->year, day->month, day->day);
  }

 private:
  static std::string NoDrawFault(std::string_view text, std::optional<DateForm> dayForm) {
    if (!dayForm) {
      return Excerpt(text) + " is no date written year-month-day, day/month/year or month/day/year";
    }
    const std::optional<CalendarDay> day = ReadDate(text, *dayForm);
    if (DrawHeldOn(day->year, day->month, day->day) > kLastTicketDraw) {
      return "the date " + Excerpt(text) + " is after " + PlainDrawDate(kLastTicketDraw) +
             ", the last draw the history can hold";
    }
    static const ImportOptions kNoLocale;
    const auto fault = DrawDateReader({.form = *dayForm}, {}, kNoLocale).DrawOn(text);
    return std::get<LineFault>(fault).message;
  }

  DateForms forms_ = DateForms::All();
  int firstLine_ = 0;
  std::string firstText_;
};

std::string QuotedWhereNeeded(std::string_view field) {
  const bool needs = field.find_first_of(",\"") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!needs) return std::string(field);
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::variant<Ticket, LineFault> ReadTicketNumbers(
    const std::array<std::string_view, kTicketSize>& texts) {
  std::vector<int> numbers;
  for (const std::string_view text : texts) {
    if (text.empty()) continue;
    const std::variant<int, LineFault> number = ReadNumber(text);
    if (const auto* fault = std::get_if<LineFault>(&number)) return *fault;
    if (std::get<int>(number) == 0) {
      return LineFault{RejectReason::NumberOutOfRange, "number 0 is outside 1..49"};
    }
    numbers.push_back(std::get<int>(number));
  }
  const TicketOrFault ticket = TicketOf(numbers);
  if (ticket.ticket) return *ticket.ticket;
  return LineFault{
      numbers.size() < kTicketSize ? RejectReason::TooFewNumbers : RejectReason::RepeatedNumber,
      ticket.fault};
}

}  // namespace

std::string AmountText(Cents amount) {
  const Cents magnitude = amount < 0 ? -amount : amount;
  const Cents cents = magnitude % 100;
  return (amount < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         static_cast<char>('0' + cents / 10) + static_cast<char>('0' + cents % 10);
}

std::string GroupedAmountText(Cents amount) {
  const Cents magnitude = amount < 0 ? -amount : amount;
  const std::string plain = AmountText(magnitude);
  return (amount < 0 ? "-" : "") + GroupedDigits(static_cast<std::uint64_t>(magnitude / 100)) +
         plain.substr(plain.size() - 3);
}

std::optional<Cents> ReadAmount(std::string_view text) {
  text = WithoutCurrencySign(text);
  const std::size_t mark = text.find_last_of(".,");
  if (mark != std::string_view::npos && text.size() - mark - 1 <= 2) {
    const std::string_view fraction = text.substr(mark + 1);
    if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(),
                                         [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const std::optional<Cents> units = WholeUnits(text.substr(0, mark), text[mark]);
    if (!units) return std::nullopt;
    const Cents hundredths =
        (fraction[0] - '0') * 10 + (fraction.size() == 2 ? fraction[1] - '0' : 0);
    const Cents amount = *units * 100 + hundredths;
    if (amount > kMaxAmount) return std::nullopt;
    return amount;
  }
  const std::optional<Cents> units = WholeUnits(text, 0);
  if (!units) return std::nullopt;
  return *units * 100;
}

std::optional<DayRule> ReadDayRule(std::string_view text) {
  const std::string word = NormalizedName(text);
  const auto isOneOf = [&](std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  if (isOneOf({"everydraw", "every", "all", "alldraws", "alle"})) return DayRule::EveryDraw;
  if (isOneOf({"fridays", "friday", "fri", "fridaysonly", "freitag", "freitags"})) {
    return DayRule::Fridays;
  }
  if (isOneOf({"tuesdays", "tuesday", "tue", "tues", "tuesdaysonly", "dienstag", "dienstags"})) {
    return DayRule::Tuesdays;
  }
  return std::nullopt;
}

std::variant<TicketLine, LineFault> ReadTicketFields(const TicketFields& fields,
                                                     const DrawDateOf& drawOf,
                                                     const TicketLine& defaults) {
  const std::variant<Ticket, LineFault> numbers = ReadTicketNumbers(fields.numbers);
  if (const auto* fault = std::get_if<LineFault>(&numbers)) return *fault;
  TicketLine line = defaults;
  line.numbers = std::get<Ticket>(numbers);

  if (fields.first) {
    if (fields.first->empty()) {
      return LineFault{RejectReason::UnreadableDate, "no date of the first draw played"};
    }
    const std::variant<int, LineFault> first = drawOf(*fields.first);
    if (const auto* fault = std::get_if<LineFault>(&first)) return *fault;
    line.firstDraw = std::get<int>(first);
  }
  if (fields.last) {
    line.lastDraw.reset();
    if (!fields.last->empty()) {
      const std::variant<int, LineFault> last = drawOf(*fields.last);
      if (const auto* fault = std::get_if<LineFault>(&last)) return *fault;
      line.lastDraw = std::get<int>(last);
    }
  }
  if (line.lastDraw && *line.lastDraw < line.firstDraw) {
    return LineFault{RejectReason::LastBeforeFirst,
                     "the last draw played, " + PlainDrawDate(*line.lastDraw) +
                         ", comes before the first, " + PlainDrawDate(line.firstDraw)};
  }
  for (const int draw : {line.firstDraw, line.lastDraw.value_or(0)}) {
    if (draw < 0 || draw > kLastTicketDraw) {
      return LineFault{RejectReason::NotADrawDate, "the date of " + DrawName(draw) + " is after " +
                                                       PlainDrawDate(kLastTicketDraw) +
                                                       ", the last draw the history can hold"};
    }
  }
  if (fields.days) {
    const std::optional<DayRule> days =
        fields.days->empty() ? DayRule::EveryDraw : ReadDayRule(*fields.days);
    if (!days) {
      return LineFault{RejectReason::UnknownDays,
                       Excerpt(*fields.days) + " is none of every draw, Fridays, Tuesdays"};
    }
    line.days = *days;
  }
  if (fields.price) {
    const std::optional<Cents> price = ReadAmount(*fields.price);
    if (!price) {
      return LineFault{RejectReason::BadPrice,
                       fields.price->empty()
                           ? std::string("no price of the line")
                           : Excerpt(*fields.price) + " is no price (an amount such as 1.50)"};
    }
    line.price = *price;
  }
  if (fields.label) {
    if (std::string fault = LabelFault(*fields.label); !fault.empty()) {
      return LineFault{RejectReason::BadLabel, std::move(fault)};
    }
    line.label = std::string(*fields.label);
  }
  return line;
}

std::string FormatTicketsCsv(std::span<const TicketLine> lines) {
  std::string text = std::string(kTicketsCsvHeader) + "\n";
  for (const TicketLine& line : lines) {
    for (const std::uint8_t n : line.numbers) text += std::to_string(n) + ",";
    text += IsoDateText(DateOfDraw(line.firstDraw)) + ",";
    if (line.lastDraw) text += IsoDateText(DateOfDraw(*line.lastDraw));
    text += "," + std::string(DayRuleName(line.days)) + "," + AmountText(line.price) + "," +
            QuotedWhereNeeded(line.label) + "\n";
  }
  return text;
}

std::variant<std::vector<TicketLine>, CsvError> ParseTicketsCsv(std::string_view text) {
  auto read = ReadRows(text, kTicketsCsvHeader, kMaxTicketLines, "ticket lines");
  if (auto* error = std::get_if<CsvError>(&read)) return std::move(*error);
  const std::vector<CsvRow>& rows = std::get<std::vector<CsvRow>>(read);

  // The dates settle their form over the whole file first; a fault in them is told when
  // the lines before it are read without one.
  FileDates dates;
  std::optional<CsvError> dateFault;
  for (const CsvRow& row : rows) {
    for (const std::size_t column : {kFirst, kLast}) {
      const std::string& date = row.fields[column];
      if (date.empty()) continue;
      if (std::string fault = dates.Take(date, row.line); !fault.empty()) {
        dateFault = CsvError{row.line, std::move(fault)};
        break;
      }
    }
    if (dateFault) break;
  }
  const DrawDateOf drawOf = [&](std::string_view date) { return dates.DrawOf(date); };

  std::vector<TicketLine> lines;
  lines.reserve(rows.size());
  for (const CsvRow& row : rows) {
    if (dateFault && row.line == dateFault->line) return *dateFault;
    const std::vector<std::string>& f = row.fields;
    const TicketFields fields{.numbers = {f[0], f[1], f[2], f[3], f[4], f[5]},
                              .first = f[kFirst],
                              .last = f[kLast],
                              .days = f[kDays],
                              .price = f[kPrice],
                              .label = f[kLabel]};
    std::variant<TicketLine, LineFault> line = ReadTicketFields(fields, drawOf);
    if (const auto* fault = std::get_if<LineFault>(&line))
      return CsvError{row.line, fault->message};
    lines.push_back(std::get<TicketLine>(std::move(line)));
  }
  return lines;
}

std::optional<MatchClass> ReadPrizeClass(std::string_view text) {
  std::string word;
  for (const char c : text) {
    if (c != ' ' && c != '\t')
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (word == "5+1" || word == "5+b") return MatchClass::FivePlusBonus;
  for (const MatchClass matchClass : kPrizeClasses) {
    std::string name;
    for (const char c : MatchClassName(matchClass)) {
      if (c != ' ') name += c;
    }
    if (word == name) return matchClass;
  }
  return std::nullopt;
}

std::string FormatPrizesCsv(const PrizeTable& prizes) {
  std::string text = std::string(kPrizesCsvHeader) + "\n";
  for (const MatchClass matchClass : kPrizeClasses) {
    text += std::string(MatchClassName(matchClass)) + ",";
    if (const std::optional<Cents> prize = prizes.PrizeOf(matchClass)) text += AmountText(*prize);
    text += "\n";
  }
  return text;
}

std::variant<PrizeTable, CsvError> ParsePrizesCsv(std::string_view text) {
  // Five lines, one per class; more is a class twice or no class, said as such.
  auto read = ReadRows(text, kPrizesCsvHeader, kMaxImportLines, "lines");
  if (auto* error = std::get_if<CsvError>(&read)) return std::move(*error);
  PrizeTable table;
  std::array<int, kMatchClasses> lineOf{};
  for (const CsvRow& row : std::get<std::vector<CsvRow>>(read)) {
    const std::optional<MatchClass> matchClass = ReadPrizeClass(row.fields[0]);
    if (!matchClass) {
      return CsvError{row.line,
                      Excerpt(row.fields[0]) + " is no prize class (6, 5 + bonus, 5, 4 or 3)"};
    }
    const auto at = static_cast<std::size_t>(IndexOf(*matchClass));
    if (lineOf[at] != 0) {
      return CsvError{row.line, "class " + std::string(MatchClassName(*matchClass)) +
                                    " stands twice, also on line " + std::to_string(lineOf[at])};
    }
    lineOf[at] = row.line;
    if (!row.fields[1].empty()) {
      table.prizes[at] = ReadAmount(row.fields[1]);
      if (!table.prizes[at]) {
        return CsvError{row.line, Excerpt(row.fields[1]) +
                                      " is no prize (an amount such as 250000.00, "
                                      "or nothing for a prize not known)"};
      }
    }
  }
  for (const MatchClass matchClass : kPrizeClasses) {
    if (lineOf[static_cast<std::size_t>(IndexOf(matchClass))] == 0) {
      return CsvError{0, "no line for class " + std::string(MatchClassName(matchClass))};
    }
  }
  return table;
}

}  // namespace corvania
