// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/draw_export.h"

#include <charconv>
#include <string_view>

namespace corvania {
namespace {

// A field as spreadsheets read it back: quoted, with its quotes doubled, when it would
// otherwise split or lose its blanks.
void AppendField(std::string& text, std::string_view field) {
  // A locale's date such as May 1, 1987 holds a comma and would otherwise fall into two fields,
  // pushing the numbers one column to the right.
  const bool quote = field.find_first_of(",\"") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.front() == '\t' ||
                                         field.back() == ' ' || field.back() == '\t'));
  if (!quote) {
    text += field;
    return;
  }
  text += '"';
  for (const char c : field) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

}  // namespace

std::string FormatSpreadsheetCsv(const std::vector<DrawRecord>& archive,
                                 const DateWriter& writeDate) {
  std::string text = kSpreadsheetHeader;
  text += '\n';
  // 32 characters suit a line with an ISO date: 10 for the date, 7 times 3 for a comma and a
  // two-digit number, and 1 for the line end. Longer dates merely make the string grow.
  text.reserve(text.size() + archive.size() * 32);
  for (std::size_t k = 0; k < archive.size(); ++k) {
    AppendField(text, writeDate(DateOfDraw(static_cast<int>(k))));
    for (const std::uint8_t number : archive[k]) {
      // A byte has at most three digits, so to_chars cannot run out of room and its error code
      // needs no look.
      char digits[4];
      text += ',';
      text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    text += '\n';
  }
  return text;
}

std::string FormatDrawsExport(const std::vector<DrawRecord>& archive, ExportForm form,
                              const DateWriter& writeDate) {
  switch (form) {
    case ExportForm::DrawsCsv: return FormatDrawsCsv(archive);
    case ExportForm::Spreadsheet: return FormatSpreadsheetCsv(archive, writeDate);
  }
  return {};
}

}  // namespace corvania
