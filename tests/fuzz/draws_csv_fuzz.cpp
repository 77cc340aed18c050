// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the draws.csv loaders. Whatever the bytes, ParseDrawsCsv and
// ParseSavedDrawsCsv must return (no crash, no hang, no sanitizer finding), and a file they
// accept must really be a history: every line re-read here on its own, by rules written
// again here (a byte-order mark, CRLF, quoted fields, blanks around fields and empty lines
// at the end are taken; number fields have at most 5 digits), with the draw numbers
// counting from 0, the dates following the draw calendar (weekly on Fridays from Friday May
// 1, 1987, then Tuesday and Friday from Tuesday March 26, 1991) in one of the six date
// forms through the whole file, and every record a valid DrawRecord equal to the line's
// numbers. Any breach abort()s, which libFuzzer reports with the input that caused it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "history/draw_edit.h"
#include "history/draw_store.h"
#include "tests/fuzz/draw_rules.h"

namespace {

using corvania::fuzz::IsDrawOrZeros;

using corvania::DrawRecord;
using std::chrono::days;
using std::chrono::sys_days;
using Archive = std::vector<DrawRecord>;

[[noreturn]] void Breach(const std::string& what) {
  std::fprintf(stderr, "draws.csv loader accepted a bad file: %s\n", what.c_str());
  std::abort();
}

void Require(bool holds, const std::string& what) {
  if (!holds) Breach(what);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Decimal digits only, at most 5 of them; -1 for anything else.
long ReadNumber(std::string_view field) {
  if (field.empty() || field.size() > 5) return -1;
  long value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line of blanks and commas only.
bool IsEmptyRow(std::string_view line) {
  for (const char c : line) {
    if (!IsBlank(c) && c != ',') return false;
  }
  return true;
}

std::string Trim(std::string text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The fields of a line, read character by character: a field in double quotes holds
// commas and doubled quotes; blanks around a field, in or out of its quotes, do not count.
// False for a line with an unclosed quote, text after a closing quote or a quote inside
// an unquoted field.
bool ReadFields(std::string_view line, std::vector<std::string>& fields) {
  enum class At { Start, Plain, Quoted, QuoteInQuoted, AfterQuoted } at = At::Start;
  fields.assign(1, "");
  for (const char c : line) {
    std::string& field = fields.back();
    switch (at) {
      case At::Start:
        if (c == '"') {
          at = At::Quoted;
        } else if (c == ',') {
          fields.emplace_back();
        } else if (!IsBlank(c)) {
          field += c;
          at = At::Plain;
        }
        break;
      case At::Plain:
        if (c == '"') return false;
        if (c == ',') {
          field = Trim(field);
          fields.emplace_back();
          at = At::Start;
        } else {
          field += c;
        }
        break;
      case At::Quoted:
        if (c == '"') {
          at = At::QuoteInQuoted;
        } else {
          field += c;
        }
        break;
      case At::QuoteInQuoted:
        if (c == '"') {
          field += c;
          at = At::Quoted;
        } else if (c == ',') {
          field = Trim(field);
          fields.emplace_back();
          at = At::Start;
        } else if (IsBlank(c)) {
          at = At::AfterQuoted;
        } else {
          return false;
        }
        break;
      case At::AfterQuoted:
        if (c == ',') {
          field = Trim(field);
          fields.emplace_back();
          at = At::Start;
        } else if (!IsBlank(c)) {
          return false;
        }
        break;
    }
  }
  if (at == At::Quoted) return false;
  fields.back() = Trim(fields.back());
  return true;
}

// The draw calendar as a rule on consecutive dates.
bool IsDrawDay(long draw, sys_days day, sys_days previous) {
  constexpr long kFirstTwiceWeekly = 204;
  const std::chrono::weekday weekday{day};
  if (draw == 0) return day == sys_days{std::chrono::year{1987} / std::chrono::May / 1};
  const long gap = (day - previous).count();
  if (draw < kFirstTwiceWeekly) return weekday == std::chrono::Friday && gap == 7;
  if ((draw - kFirstTwiceWeekly) % 2 == 0) return weekday == std::chrono::Tuesday && gap == 4;
  return weekday == std::chrono::Friday && gap == 3;
}

// One of the six ways to write a date: the order of year (Y), month (M) and day (D), the
// separator and the year's digits.
struct DateWay {
  const char* order;
  char separator;
  int yearDigits;
};
constexpr DateWay kDateWays[] = {
    {"YMD", '-', 4}, {"YMD", '/', 4}, {"DMY", '/', 4},
    {"DMY", '/', 2}, {"MDY", '/', 4}, {"MDY", '/', 2},
};

// `text` read the way `way` writes dates, its year taken from `previous` for two digits
// (the year of the previous draw or the one after it). False for no date of that way.
bool ReadDateWay(std::string_view text, const DateWay& way, sys_days previous, bool first,
                 sys_days& day) {
  const std::vector<std::string_view> parts = Split(text, way.separator);
  if (parts.size() != 3) return false;
  long year = -1, month = -1, dayOfMonth = -1;
  for (int i = 0; i < 3; ++i) {
    const std::string_view part = parts[static_cast<std::size_t>(i)];
    const char which = way.order[i];
    const std::size_t digits = which == 'Y' ? static_cast<std::size_t>(way.yearDigits) : 0;
    if (which == 'Y' ? part.size() != digits : part.empty() || part.size() > 2) return false;
    const long value = ReadNumber(part);
    if (value < 0) return false;
    (which == 'Y' ? year : which == 'M' ? month : dayOfMonth) = value;
  }
  if (way.yearDigits == 2) {
    const int before =
        first ? 1987 : static_cast<int>(std::chrono::year_month_day{previous}.year());
    year += before / 100 * 100;
    if (year < before) year += 100;
  }
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
  if (!date.ok()) return false;
  day = sys_days{date};
  return true;
}

// Re-reads an accepted file line by line and compares it with what the loader returned.
void CheckAccepted(std::string_view text, const Archive& archive) {
  Require(archive.size() >= corvania::kRingSize && archive.size() <= corvania::kMaxTotalDraws,
          std::to_string(archive.size()) + " draws");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::vector<std::string_view> lines = Split(text, '\n');
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  while (lines.size() > 1 && IsEmptyRow(lines.back())) lines.pop_back();
  Require(lines.size() == archive.size() + 1, "line count differs from the draws returned");

  // For each way of writing dates: whether every date so far is its draw's day that way,
  // and the day of the previous draw read that way.
  bool alive[6] = {true, true, true, true, true, true};
  sys_days previous[6]{};
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1);
    Require(!IsEmptyRow(lines[i]), where + ": an empty line among the draws");
    Require(ReadFields(lines[i], fields), where + ": bad quoting");
    if (i == 0) {
      const std::vector<std::string> header{"draw", "date", "n1", "n2",   "n3",
                                            "n4",   "n5",   "n6", "bonus"};
      Require(fields == header, "the header line");
      continue;
    }
    const long draw = static_cast<long>(i) - 1;
    Require(fields.size() == 9, where + ": not 9 fields");
    Require(ReadNumber(fields[0]) == draw, where + ": wrong draw number");
    bool anyAlive = false;
    for (int w = 0; w < 6; ++w) {
      sys_days day{};
      alive[w] = alive[w] && ReadDateWay(fields[1], kDateWays[w], previous[w], draw == 0, day) &&
                 IsDrawDay(draw, day, previous[w]);
      previous[w] = day;
      anyAlive = anyAlive || alive[w];
    }
    Require(anyAlive, where + ": no one way of writing dates gives every date so far");
    const DrawRecord& record = archive[static_cast<std::size_t>(draw)];
    for (std::size_t n = 0; n < 7; ++n) {
      Require(ReadNumber(fields[2 + n]) == record[n], where + ": numbers differ from the record");
    }
    Require(IsDrawOrZeros(record), where + ": no valid draw record");
    Require(corvania::IsValidDrawRecord(record), where + ": IsValidDrawRecord refuses it");
  }
  // What the program writes back must load again as the same history.
  const auto again = corvania::ParseDrawsCsv(corvania::FormatDrawsCsv(archive));
  const Archive* reread = std::get_if<Archive>(&again);
  Require(reread != nullptr && *reread == archive, "the written file does not load the same");
}

// A saved history also keeps at least the built-in draws and only complete newest 208.
void CheckSavedAccepted(const Archive& saved, const Archive* plain) {
  Require(plain != nullptr && *plain == saved, "a saved file that the plain loader refuses");
  Require(saved.size() >= static_cast<std::size_t>(corvania::kMinSavedDraws),
          "a saved file with fewer draws than the built-in history");
  for (std::size_t k = saved.size() - corvania::kRingSize; k < saved.size(); ++k) {
    Require(!corvania::IsZeroRecord(saved[k]), "a saved file with a newest draw of zeros");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = corvania::ParseDrawsCsv(text);
  const Archive* archive = std::get_if<Archive>(&parsed);
  if (archive != nullptr) CheckAccepted(text, *archive);
  const auto saved = corvania::ParseSavedDrawsCsv(text);
  if (const Archive* savedArchive = std::get_if<Archive>(&saved)) {
    CheckSavedAccepted(*savedArchive, archive);
  }
  return 0;
}
