// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_store.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>

#include "history/calendar.h"
#include "history/csv_text.h"
#include "history/date_forms.h"

namespace corvania {

extern const char kBuiltinDrawsCsv[];
extern const unsigned long kBuiltinDrawsCsv_size;

namespace {

inline constexpr int kMainNumbers = 6;
inline constexpr int kBonusByte = 6;
inline constexpr int kHighestNumber = 49;
inline constexpr std::string_view kCsvHeader = kDrawsCsvHeader;
inline constexpr int kCsvFields = 9;
inline constexpr int kFirstNumberField = 2;

// Why `record` is no valid DrawRecord, or an empty text when it is one.
std::string RecordFault(const DrawRecord& record) {
  if (IsZeroRecord(record)) {
    return {};
  }
  for (const std::uint8_t number : record) {
    if (number == 0) {
      return "a draw without numbers must have all seven numbers 0";
    }
    if (number > kHighestNumber) {
      return "number " + std::to_string(number) + " is out of range 1..49";
    }
  }
  const auto mainEnd = record.begin() + kMainNumbers;
  if (std::adjacent_find(record.begin(), mainEnd, std::greater_equal<>()) != mainEnd) {
    return "the six main numbers are not strictly ascending";
  }
  if (std::find(record.begin(), mainEnd, record[kBonusByte]) != mainEnd) {
    return "the bonus number " + std::to_string(record[kBonusByte]) + " is also a main number";
  }
  return {};
}

inline constexpr std::array<std::string_view, kCsvFields> kHeaderFields{
    "draw", "date", "n1", "n2", "n3", "n4", "n5", "n6", "bonus"};
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Hands out the lines of a text one by one, without their line ends (LF or CRLF). Every
// LF is followed by one more line, so "a\n" is the lines "a" and "".
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return atEnd_; }

  std::string_view Next() {
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      atEnd_ = true;
    } else {
      rest_.remove_prefix(end + 1);
    }
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    return line;
  }

  // Whether every line still to come is empty (blanks and commas only).
  bool RestIsEmpty() const {
    LineReader copy = *this;
    while (!copy.AtEnd()) {
      if (!IsEmptyCsvLine(copy.Next())) return false;
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool atEnd_ = false;
};

// How the dates of a file are written: the forms under which every date so far is the
// date of its draw, and the first date, for messages.
struct DateFormState {
  DateForms forms = DateForms::All();
  int firstLine = 0;
  std::string firstText;
};

// Why the date field of draw `draw` is wrong, or an empty text; narrows the file's forms.
std::string DateFault(std::string_view field, int draw, int line, DateFormState& state) {
  const DrawDate date = DateOfDraw(draw);
  const std::string iso = IsoDateText(date);
  const DateForms naming = field == iso ? DateForms::Of(DateForm::YearMonthDayDash)
                                        : FormsNaming(field, {date.year, date.month, date.day});
  if (naming.Empty()) {
    return "expected date " + iso + " for draw " + std::to_string(draw) + ", found " +
           Excerpt(field);
  }
  const DateForms both = state.forms & naming;
  if (both.Empty()) {
    return "the date " + Excerpt(field) + " is written " +
           std::string(DateFormName(naming.First())) + ", unlike the dates above it (line " +
           std::to_string(state.firstLine) + " has " + Excerpt(state.firstText) +
           "); every date must be written the same way";
  }
  if (state.firstLine == 0) {
    state.firstLine = line;
    state.firstText = std::string(field);
  }
  state.forms = both;
  return {};
}

struct LineResult {
  DrawRecord record{};
  std::string fault;  // empty when the line is good
};

LineResult ParseDrawLine(const std::vector<std::string>& fields, int draw, int line,
                         DateFormState& dates) {
  if (fields.size() != kCsvFields) {
    return {.fault = "expected 9 fields, found " + std::to_string(fields.size())};
  }
  if (NumberField(fields[0]) != draw) {
    return {.fault =
                "expected draw number " + std::to_string(draw) + ", found " + Excerpt(fields[0])};
  }
  if (std::string fault = DateFault(fields[1], draw, line, dates); !fault.empty()) {
    return {.fault = std::move(fault)};
  }
  LineResult result;
  for (std::size_t i = 0; i < result.record.size(); ++i) {
    const std::string& field = fields[kFirstNumberField + i];
    const std::optional<int> number = NumberField(field);
    if (!number) return {.fault = Excerpt(field) + " is not a number 0..49"};
    if (*number > kHighestNumber) {
      return {.fault = "number " + std::to_string(*number) + " is out of range 1..49"};
    }
    result.record[i] = static_cast<std::uint8_t>(*number);
  }
  result.fault = RecordFault(result.record);
  return result;
}

bool IsHeader(const std::vector<std::string>& fields) {
  return std::equal(fields.begin(), fields.end(), kHeaderFields.begin(), kHeaderFields.end());
}

// Digits written at `out`; each returns the end of what it wrote. The writer keeps its
// position in a local pointer, which the compiler keeps in a register: a pointer held in
// an object could be changed by any character written, and would be reloaded after each.
char* PutDigit(char* out, int value) {
  *out = static_cast<char>('0' + value);
  return out + 1;
}
char* PutTwoDigits(char* out, int value) { return PutDigit(PutDigit(out, value / 10), value % 10); }
char* PutNumber(char* out, int value) {
  if (value < 10) return PutDigit(out, value);
  if (value < 100) return PutTwoDigits(out, value);
  return std::to_chars(out, out + 5, value).ptr;
}
char* PutIsoDate(char* out, const DrawDate& date) {
  out = PutTwoDigits(PutTwoDigits(out, date.year / 100), date.year % 100);
  *out++ = '-';
  out = PutTwoDigits(out, date.month);
  *out++ = '-';
  return PutTwoDigits(out, date.day);
}

// The date of the draw after `draw`, from the date of `draw`: a week later in the weekly
// era, then Friday three days after Tuesday and Tuesday four days after Friday (draw 203,
// a Friday, is followed by the first Tuesday).
void StepToNextDrawDay(DrawDate& date, int draw) {
  constexpr int kFirstTwiceWeeklyDraw = 204;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int next = draw + 1;
  date.day += next < kFirstTwiceWeeklyDraw ? 7 : ((next - kFirstTwiceWeeklyDraw) % 2 == 0 ? 4 : 3);
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const int length = date.month == 2 && leap ? 29 : kDays[date.month - 1];
  if (date.day > length) {
    date.day -= length;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
}

}  // namespace

bool IsZeroRecord(const DrawRecord& record) {
  return std::all_of(record.begin(), record.end(), [](std::uint8_t n) { return n == 0; });
}

bool IsValidDrawRecord(const DrawRecord& record) { return RecordFault(record).empty(); }

DrawHistory& History() {
  static DrawHistory history;
  return history;
}

void MarkChanged(DrawHistory& history) {
  // One count for every history of the run: a history made afresh (a restore, an import)
  // never takes the generation that another one had.
  static std::atomic<std::uint64_t> lastGeneration{0};
  history.generation = ++lastGeneration;
}

void BuildWorkTable(DrawHistory& history) {
  history.TotalDraws =
      static_cast<std::int16_t>(history.WrapCount() * kRingSize + history.NewestIndex());
  int pos = history.NewestIndex();
  for (int row = 1; row <= kRingSize; ++row) {
    ++pos;
    if (pos > kRingSize) {
      pos = 1;
    }
    history.WorkTable[row] = history.DrawRing[pos];
  }
  history.WorkTable[kNextDrawRow] = DrawRecord{};
  MarkChanged(history);
}

void BuildRingFromArchive(DrawHistory& history) {
  const std::size_t total = history.DrawArchive.size();
  if (total < kRingSize || total > kMaxTotalDraws) {
    throw std::invalid_argument("BuildRingFromArchive: " + std::to_string(total) +
                                " draws, expected 208..32767");
  }
  for (std::size_t k = total - kRingSize; k < total; ++k) {
    history.DrawRing[k % kRingSize + 1] = history.DrawArchive[k];
  }
  const std::size_t newestIndex = (total - 1) % kRingSize + 1;
  history.DrawRing[0] = DrawRecord{};
  history.DrawRing[0][0] = static_cast<std::uint8_t>(newestIndex);
  history.DrawRing[0][1] = static_cast<std::uint8_t>((total - newestIndex) / kRingSize);
  MarkChanged(history);
}

void LoadHistory(DrawHistory& history, std::vector<DrawRecord> archive) {
  history.DrawArchive = std::move(archive);
  BuildRingFromArchive(history);
  BuildWorkTable(history);
}

std::string_view BuiltinDrawsCsv() { return {kBuiltinDrawsCsv, kBuiltinDrawsCsv_size}; }

std::vector<DrawRecord> BuiltinArchive() {
  auto parsed = ParseDrawsCsv(BuiltinDrawsCsv());
  if (const CsvError* error = std::get_if<CsvError>(&parsed)) {
    // The built-in file is checked when it is made; a fault here is a broken build.
    std::fprintf(stderr, "corvania: built-in draws.csv, line %d: %s\n", error->line,
                 error->message.c_str());
    std::abort();
  }
  return std::get<std::vector<DrawRecord>>(std::move(parsed));
}

namespace {

// Why a first line that is not the header is not: a text in an encoding or with line ends
// the reader does not take, said as such; else the header it must be.
std::string NotTheHeader(std::string_view text) {
  if (std::string encoding = UnreadableEncoding(text); !encoding.empty()) return encoding;
  if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
    return "its lines end with a carriage return alone (as on an old Macintosh); save it with "
           "the line ends of Linux (LF) or of Windows (CR LF)";
  }
  return "the first line must be \"" + std::string(kCsvHeader) + "\"";
}

}  // namespace

std::variant<std::vector<DrawRecord>, CsvError> ParseDrawsCsv(std::string_view text,
                                                              int minimumDraws) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.ends_with('\n')) {
    text.remove_suffix(1);  // the last line's end, so that it opens no empty line
  }
  LineReader lines(text);
  std::vector<std::string> fields;
  fields.reserve(kCsvFields + 1);
  if (!SplitCsvLine(lines.Next(), fields).empty() || !IsHeader(fields)) {
    return CsvError{1, NotTheHeader(text)};
  }
  std::vector<DrawRecord> archive;
  DateFormState dates;
  int emptyFrom = 0;  // the first of the empty lines at the end, if any
  for (int line = 2; !lines.AtEnd(); ++line) {
    const std::string_view text = lines.Next();
    if (IsEmptyCsvLine(text)) {
      emptyFrom = line;
      if (lines.RestIsEmpty()) break;
      return CsvError{line,
                      "an empty line stands among the draws; empty lines may only follow "
                      "the last draw"};
    }
    const int draw = static_cast<int>(archive.size());
    if (draw == kMaxTotalDraws) {
      return CsvError{line, "more than 32767 draws"};
    }
    if (std::string fault = SplitCsvLine(text, fields); !fault.empty()) {
      return CsvError{line, std::move(fault)};
    }
    LineResult result = ParseDrawLine(fields, draw, line, dates);
    if (!result.fault.empty()) {
      return CsvError{line, std::move(result.fault)};
    }
    archive.push_back(result.record);
  }
  if (static_cast<int>(archive.size()) < minimumDraws) {
    const std::string few = "only " + std::to_string(archive.size()) + " draws, at least " +
                            std::to_string(minimumDraws) + " are needed";
    if (emptyFrom > 0) {
      return CsvError{emptyFrom, "a row of empty cells where draw " +
                                     std::to_string(archive.size()) + " should be: " + few};
    }
    return CsvError{0, few};
  }
  return archive;
}

std::string FormatDrawsCsv(const std::vector<DrawRecord>& archive) {
  // "32766,2303-04-07,255,255,255,255,255,255,255": the longest line a record can make.
  constexpr std::size_t kLongestLine = 5 + 1 + 10 + 7 * 4 + 1;
  std::string text(kCsvHeader.size() + 1 + archive.size() * kLongestLine, '\0');
  // The lines are written straight into one buffer, digit by digit, each draw's date
  // stepped on from the one before: a save writes them all.
  char* out = std::copy(kCsvHeader.begin(), kCsvHeader.end(), text.data());
  *out++ = '\n';
  DrawDate date = DateOfDraw(0);
  for (std::size_t k = 0; k < archive.size(); ++k) {
    out = PutNumber(out, static_cast<int>(k));
    *out++ = ',';
    out = PutIsoDate(out, date);
    for (const std::uint8_t number : archive[k]) {
      *out++ = ',';
      out = PutNumber(out, number);
    }
    *out++ = '\n';
    StepToNextDrawDay(date, static_cast<int>(k));
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace corvania
