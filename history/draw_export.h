// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the history to a file of the user's choice: as draws.csv (the program's own
// form), or for a spreadsheet, with the date written as the user chose. Every form reads
// back through the import with nothing to do.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/draw_store.h"

namespace corvania {

// Writes a draw's date: the program's own "1987-05-01", or the user's locale's short date
// (which the desktop side supplies, so that this stays free of any toolkit).
using DateWriter = std::function<std::string(const DrawDate&)>;

enum class ExportForm : std::uint8_t {
  DrawsCsv,     // exactly FormatDrawsCsv
  Spreadsheet,  // the header "Date,N1,N2,N3,N4,N5,N6,Bonus", dates by the DateWriter
};

// The header line of the spreadsheet form.
inline constexpr char kSpreadsheetHeader[] = "Date,N1,N2,N3,N4,N5,N6,Bonus";

// The spreadsheet form: the header, then one line per draw, oldest first: the date as
// `writeDate` writes it (in double quotes when it holds a comma, a quote or blanks at its
// ends), the six main numbers and the bonus number. A draw without numbers has seven 0.
// The import reads a 2-digit year as one of 1987..2086: a history that runs past 2086
// needs a date with four digits to read back.
std::string FormatSpreadsheetCsv(const std::vector<DrawRecord>& archive,
                                 const DateWriter& writeDate = IsoDateText);

// `archive` in `form`; `writeDate` is used by the spreadsheet form only.
std::string FormatDrawsExport(const std::vector<DrawRecord>& archive, ExportForm form,
                              const DateWriter& writeDate = IsoDateText);

}  // namespace corvania
