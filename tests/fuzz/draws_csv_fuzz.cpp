// libFuzzer target for the draws.csv loaders. Whatever the bytes, ParseDrawsCsv and
// ParseSavedDrawsCsv must return (no crash, no hang, no sanitizer finding), and a file they
// accept must really be a history: every line re-read here on its own, with the draw
// numbers counting from 0, the dates following the draw calendar (weekly on Fridays from
// Friday May 1, 1987, then Tuesday and Friday from Tuesday March 26, 1991) and every record
// a valid DrawRecord equal to the line's numbers. Any breach abort()s, which libFuzzer
// reports with the input that caused it.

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

namespace {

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

// The rules of a draw record, stated again here so that a fault in the loader's own
// check is caught too.
bool IsDrawOrZeros(const DrawRecord& r) {
  bool allZero = true;
  for (const std::uint8_t n : r) allZero = allZero && n == 0;
  if (allZero) return true;
  for (int i = 0; i < 7; ++i) {
    if (r[i] < 1 || r[i] > 49) return false;
  }
  for (int i = 0; i + 1 < 6; ++i) {
    if (r[i] >= r[i + 1]) return false;
  }
  for (int i = 0; i < 6; ++i) {
    if (r[i] == r[6]) return false;
  }
  return true;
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

// Decimal digits only, any number of them; -1 for anything else or a value over 99999.
long ReadNumber(std::string_view field) {
  if (field.empty() || field.size() > 5) return -1;
  long value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "YYYY-MM-DD" naming a real calendar day.
bool ReadIsoDate(std::string_view text, sys_days& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const long y = ReadNumber(text.substr(0, 4));
  const long m = ReadNumber(text.substr(5, 2));
  const long d = ReadNumber(text.substr(8, 2));
  if (y < 0 || m < 0 || d < 0) return false;
  const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(y)},
                                         std::chrono::month{static_cast<unsigned>(m)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  if (!date.ok()) return false;
  day = sys_days{date};
  return true;
}

// The draw calendar as a rule on consecutive dates.
void CheckDrawDay(long draw, sys_days day, sys_days previous) {
  constexpr long kFirstTwiceWeekly = 204;
  const std::chrono::weekday weekday{day};
  const std::string where = "draw " + std::to_string(draw);
  if (draw == 0) {
    Require(day == sys_days{std::chrono::year{1987} / std::chrono::May / 1},
            where + ": the first draw is not on Friday May 1, 1987");
    return;
  }
  const long gap = (day - previous).count();
  if (draw < kFirstTwiceWeekly) {
    Require(weekday == std::chrono::Friday && gap == 7, where + ": not one week after the last");
  } else if ((draw - kFirstTwiceWeekly) % 2 == 0) {
    Require(weekday == std::chrono::Tuesday && gap == 4, where + ": not the Tuesday after");
  } else {
    Require(weekday == std::chrono::Friday && gap == 3, where + ": not the Friday after");
  }
}

// Re-reads an accepted file line by line and compares it with what the loader returned.
void CheckAccepted(std::string_view text, const Archive& archive) {
  Require(archive.size() >= corvania::kRingSize && archive.size() <= corvania::kMaxTotalDraws,
          std::to_string(archive.size()) + " draws");
  if (text.ends_with('\n')) text.remove_suffix(1);
  const std::vector<std::string_view> lines = Split(text, '\n');
  Require(lines.size() == archive.size() + 1, "line count differs from the draws returned");
  sys_days previous{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (i == 0) {
      Require(line == "draw,date,n1,n2,n3,n4,n5,n6,bonus", "the header line");
      continue;
    }
    const long draw = static_cast<long>(i) - 1;
    const std::string where = "line " + std::to_string(i + 1);
    const std::vector<std::string_view> fields = Split(line, ',');
    Require(fields.size() == 9, where + ": not 9 fields");
    Require(ReadNumber(fields[0]) == draw, where + ": wrong draw number");
    sys_days day{};
    Require(ReadIsoDate(fields[1], day), where + ": no date");
    CheckDrawDay(draw, day, previous);
    previous = day;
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
