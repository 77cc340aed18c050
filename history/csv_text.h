// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines of a comma-separated file as spreadsheets and editors write them, and short
// printable excerpts of bad text for messages.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvania {

// Splits one line (without its line end) into its fields. Fields stand apart by commas;
// a field may stand in double quotes, with a quote inside it written twice; blanks
// (spaces and tabs) around a field, outside or inside its quotes, are not part of it.
// Returns an empty text, or the fault in plain words ("a quote is not closed").
std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

// A line of blanks and commas only: an empty row, as spreadsheets write one.
bool IsEmptyCsvLine(std::string_view line);

// What stands between the fields of a line in text that people paste or spreadsheets save.
enum class FieldSeparator : std::uint8_t {
  Comma,
  Semicolon,
  Tab,
  Blanks,  // one or more spaces or tabs
};

// SplitCsvLine with another separator. With Semicolon it splits as SplitCsvLine does at
// commas; with Tab too, but only spaces count as blanks around a field. With Blanks,
// every run of spaces and tabs outside quotes ends a field, and blanks at the start and
// the end of the line start or end none (so a line of blanks has no field at all).
std::string SplitFields(std::string_view line, FieldSeparator separator,
                        std::vector<std::string>& fields);

// A line of blanks and separators only.
bool IsEmptyLine(std::string_view line, FieldSeparator separator);

// A number field: 1 to kMaxNumberDigits decimal digits and nothing else (no sign, no
// blanks); nothing otherwise. Longer fields are faults, also when they are zeros in front
// of a small number.
inline constexpr std::size_t kMaxNumberDigits = 5;
std::optional<int> NumberField(std::string_view field);

// `text` for a message, in double quotes: at most `limit` characters of it, each byte
// outside printable ASCII shown as '?', and "..." after a text that was cut.
std::string Excerpt(std::string_view text, std::size_t limit = 20);

// Why `text` cannot be read as a CSV file of the program at all, whatever its lines: it is
// UTF-16 or UTF-32 text (told by its byte-order mark, or by NUL bytes near its start), said
// with what to do; empty when it is neither.
std::string UnreadableEncoding(std::string_view text);

}  // namespace corvania
