// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways spreadsheets and editors write a draw's date: year-month-day with '-' or '/',
// day/month/year and month/day/year with a 4- or 2-digit year (the forms draws.csv takes);
// and, for draws imported from other files, the dotted and dashed forms that many
// countries' short dates use: day.month.year, day-month-year and year.month.day. Month and
// day may have one or two digits. A text such as "05/06/87" reads one way as
// day/month/year and another as month/day/year; which one a file means is settled by the
// whole file (see DateForms).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvania {

struct CalendarDay {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

enum class DateForm : std::uint8_t {
  YearMonthDayDash,   // 1987-05-01
  YearMonthDaySlash,  // 1987/05/01
  DayMonthYear,       // 01/05/1987
  DayMonthShortYear,  // 01/05/87
  MonthDayYear,       // 05/01/1987
  MonthDayShortYear,  // 05/01/87
  // Only in imported files:
  DayMonthYearDot,        // 01.05.1987
  DayMonthShortYearDot,   // 01.05.87
  DayMonthYearDash,       // 01-05-1987
  DayMonthShortYearDash,  // 01-05-87
  YearMonthDayDot,        // 1987.05.01
};
// The forms of draws.csv: the first six.
inline constexpr int kDateFormCount = 6;
// Every form, those of imported files included.
inline constexpr int kImportDateFormCount = 11;

// A set of date forms.
class DateForms {
 public:
  constexpr DateForms() = default;
  // The forms of draws.csv.
  static constexpr DateForms All() { return DateForms((1u << kDateFormCount) - 1); }
  // Every form, those of imported files included.
  static constexpr DateForms Import() { return DateForms((1u << kImportDateFormCount) - 1); }
  static constexpr DateForms Of(DateForm form) {
    return DateForms(1u << static_cast<unsigned>(form));
  }

  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Has(DateForm form) const { return (bits_ & Of(form).bits_) != 0; }
  constexpr void Add(DateForm form) { bits_ |= Of(form).bits_; }
  // The first form of the set in the order of DateForm; the set must not be empty.
  DateForm First() const;

  friend constexpr DateForms operator&(DateForms a, DateForms b) {
    return DateForms(a.bits_ & b.bits_);
  }
  friend constexpr bool operator==(DateForms, DateForms) = default;

 private:
  constexpr explicit DateForms(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

// The forms among `among` under which `text` names `day`. A two-digit year names every
// year with those last two digits, so a history that runs past 2086 still reads its
// short years.
DateForms FormsNaming(std::string_view text, const CalendarDay& day,
                      DateForms among = DateForms::All());

// `text` read in `form`: nothing when it is no date of that form or no day of the
// calendar. A two-digit year yy is 19yy from 87 on and 20yy below (draws began in 1987).
std::optional<CalendarDay> ReadDate(std::string_view text, DateForm form);

// `text` read in every form at once: for each form (indexed by DateForm) the day, or
// nothing as ReadDate gives it.
using DatesByForm = std::array<std::optional<CalendarDay>, kImportDateFormCount>;
DatesByForm ReadDateInEveryForm(std::string_view text);

// "year-month-day", "day/month/year with a 2-digit year", ...: for messages and choices.
std::string_view DateFormName(DateForm form);

}  // namespace corvania
