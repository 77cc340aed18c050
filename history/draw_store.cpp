#include "history/draw_store.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>

#include "history/calendar.h"

namespace corvania {

extern const char kBuiltinDrawsCsv[];
extern const unsigned long kBuiltinDrawsCsv_size;

namespace {

inline constexpr int kMainNumbers = 6;
inline constexpr int kBonusByte = 6;
inline constexpr int kHighestNumber = 49;
inline constexpr std::string_view kCsvHeader = "draw,date,n1,n2,n3,n4,n5,n6,bonus";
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

using CsvFields = std::array<std::string_view, kCsvFields>;

// Splits a line that holds exactly kCsvFields - 1 commas into its fields.
CsvFields SplitFields(std::string_view line) {
  CsvFields fields;
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
    const std::size_t comma = line.find(',');
    fields[i] = line.substr(0, comma);
    line.remove_prefix(comma + 1);
  }
  fields.back() = line;
  return fields;
}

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

 private:
  std::string_view rest_;
  bool atEnd_ = false;
};

// A field of decimal digits only; std::from_chars alone would accept a leading minus.
template <typename Integer>
bool ParseDecimal(std::string_view field, Integer& value) {
  if (field.empty() ||
      !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc{} && end == field.data() + field.size();
}

struct LineResult {
  DrawRecord record{};
  std::string fault;  // empty when the line is good
};

LineResult ParseDrawLine(std::string_view line, int draw) {
  const auto fieldCount = std::count(line.begin(), line.end(), ',') + 1;
  if (fieldCount != kCsvFields) {
    return {.fault = "expected 9 fields, found " + std::to_string(fieldCount)};
  }
  const CsvFields fields = SplitFields(line);
  int number = 0;
  if (!ParseDecimal(fields[0], number) || number != draw) {
    return {.fault = "expected draw number " + std::to_string(draw) + ", found \"" +
                     std::string(fields[0]) + "\""};
  }
  const std::string date = IsoDateText(DateOfDraw(draw));
  if (fields[1] != date) {
    return {.fault = "expected date " + date + " for draw " + std::to_string(draw) + ", found \"" +
                     std::string(fields[1]) + "\""};
  }
  LineResult result;
  for (std::size_t i = 0; i < result.record.size(); ++i) {
    const std::string_view field = fields[kFirstNumberField + i];
    if (!ParseDecimal(field, result.record[i])) {
      return {.fault = "\"" + std::string(field) + "\" is not a number 0..49"};
    }
  }
  result.fault = RecordFault(result.record);
  return result;
}

void AppendNumber(std::string& text, int value) {
  char digits[12];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, written.ptr);
}

void AppendCsvLine(std::string& text, int draw, const DrawRecord& record) {
  AppendNumber(text, draw);
  text += ',';
  text += IsoDateText(DateOfDraw(draw));
  for (const std::uint8_t number : record) {
    text += ',';
    AppendNumber(text, number);
  }
  text += '\n';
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

std::variant<std::vector<DrawRecord>, CsvError> ParseDrawsCsv(std::string_view text) {
  if (text.ends_with('\n')) {
    text.remove_suffix(1);  // the last line's end, so that it opens no empty line
  }
  LineReader lines(text);
  if (lines.Next() != kCsvHeader) {
    return CsvError{1, "the first line must be \"" + std::string(kCsvHeader) + "\""};
  }
  std::vector<DrawRecord> archive;
  for (int line = 2; !lines.AtEnd(); ++line) {
    const int draw = static_cast<int>(archive.size());
    if (draw == kMaxTotalDraws) {
      return CsvError{line, "more than 32767 draws"};
    }
    LineResult result = ParseDrawLine(lines.Next(), draw);
    if (!result.fault.empty()) {
      return CsvError{line, std::move(result.fault)};
    }
    archive.push_back(result.record);
  }
  if (archive.size() < kRingSize) {
    return CsvError{0, std::to_string(archive.size()) + " draws, at least 208 are needed"};
  }
  return archive;
}

std::string FormatDrawsCsv(const std::vector<DrawRecord>& archive) {
  std::string text(kCsvHeader);
  text += '\n';
  text.reserve(text.size() + archive.size() * 40);  // "32766,2303-04-07,49,49,..." fits
  for (std::size_t k = 0; k < archive.size(); ++k) {
    AppendCsvLine(text, static_cast<int>(k), archive[k]);
  }
  return text;
}

}  // namespace corvania
