// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/date_forms.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>

namespace corvania {
namespace {

// Years written with two digits: from this one on they are of the 1900s.
inline constexpr int kFirstShortYearOf1900s = 87;

// A date text taken apart: three runs of digits split by the same separator.
struct DateParts {
  // Numbers and digit counts stand in the order of the text; which one is the year is left to
  // InForm. The counts are kept because 87 and 0087 have the same value but fit different forms.
  std::array<int, 3> value{};
  std::array<int, 3> digits{};
  char separator = 0;
};

// Takes the text apart without deciding on a form: "1987-5-1" gives the values 1987, 5, 1 and the
// digit counts 4, 1, 1. Blanks, signs and month names make it return nothing.
std::optional<DateParts> SplitDate(std::string_view text) {
  DateParts parts;
  std::size_t at = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    if (part > 0) {
      if (at >= text.size()) return std::nullopt;
      const char separator = text[at++];
      if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
      // The first separator is remembered and the second has to equal it, so "01/05-87" is no
      // date.
      if (part == 1) parts.separator = separator;
      if (separator != parts.separator) return std::nullopt;
    }
    int value = 0;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Four digits are the longest year, and the limit also keeps `value` at 9999 or below, far
      // from overflow.
      if (++digits > 4) return std::nullopt;
      value = value * 10 + (text[at++] - '0');
    }
    if (digits == 0) return std::nullopt;
    parts.value[part] = value;
    parts.digits[part] = digits;
  }
  // Text left after the third number, such as a time of day, makes the whole text no date.
  if (at != text.size()) return std::nullopt;
  return parts;
}

enum class Order : std::uint8_t { YearMonthDay, DayMonthYear, MonthDayYear };

// How a form writes a date: the order of its parts, their separator, the year's digits.
struct Shape {
  Order order;
  char separator;
  bool shortYear;
};

constexpr Shape ShapeOf(DateForm form) {
  switch (form) {
    case DateForm::YearMonthDayDash: return {Order::YearMonthDay, '-', false};
    case DateForm::YearMonthDaySlash: return {Order::YearMonthDay, '/', false};
    case DateForm::DayMonthYear: return {Order::DayMonthYear, '/', false};
    case DateForm::DayMonthShortYear: return {Order::DayMonthYear, '/', true};
    case DateForm::MonthDayYear: return {Order::MonthDayYear, '/', false};
    case DateForm::MonthDayShortYear: return {Order::MonthDayYear, '/', true};
    case DateForm::DayMonthYearDot: return {Order::DayMonthYear, '.', false};
    case DateForm::DayMonthShortYearDot: return {Order::DayMonthYear, '.', true};
    case DateForm::DayMonthYearDash: return {Order::DayMonthYear, '-', false};
    case DateForm::DayMonthShortYearDash: return {Order::DayMonthYear, '-', true};
    case DateForm::YearMonthDayDot: return {Order::YearMonthDay, '.', false};
  }
  return {Order::YearMonthDay, '-', false};
}

// The parts as year, month and day in `form`; `shortYear` when the year has two digits.
struct FormDate {
  int year, month, day;
  bool shortYear;
};

// Compares the separator and the digit counts with the form but not the values, so 45/99/1987
// passes as day/month/year here and is turned down by the calendar check in DayInForm.
std::optional<FormDate> InForm(const DateParts& p, DateForm form) {
  const Shape shape = ShapeOf(form);
  // SplitDate has already refused empty runs, so at most 2 means 1 or 2 digits.
  const auto shortPart = [&](int i) { return p.digits[i] <= 2; };
  const int yearDigits = shape.shortYear ? 2 : 4;
  if (p.separator != shape.separator) return std::nullopt;
  switch (shape.order) {
    case Order::YearMonthDay:
      if (p.digits[0] != yearDigits || !shortPart(1) || !shortPart(2)) return std::nullopt;
      return FormDate{p.value[0], p.value[1], p.value[2], shape.shortYear};
    case Order::DayMonthYear:
    case Order::MonthDayYear: {
      if (!shortPart(0) || !shortPart(1) || p.digits[2] != yearDigits) return std::nullopt;
      const bool dayFirst = shape.order == Order::DayMonthYear;
      return FormDate{p.value[2], dayFirst ? p.value[1] : p.value[0],
                      dayFirst ? p.value[0] : p.value[1], shape.shortYear};
    }
  }
  return std::nullopt;
}

// The order has to be that of DateForm, because DateForms::First uses the number of a form's bit
// as an index into this array.
constexpr std::array<DateForm, kImportDateFormCount> kForms{
    DateForm::YearMonthDayDash,      DateForm::YearMonthDaySlash,    DateForm::DayMonthYear,
    DateForm::DayMonthShortYear,     DateForm::MonthDayYear,         DateForm::MonthDayShortYear,
    DateForm::DayMonthYearDot,       DateForm::DayMonthShortYearDot, DateForm::DayMonthYearDash,
    DateForm::DayMonthShortYearDash, DateForm::YearMonthDayDot,
};

std::optional<CalendarDay> DayInForm(const DateParts& parts, DateForm form) {
  const std::optional<FormDate> date = InForm(parts, form);
  if (!date) return std::nullopt;
  int year = date->year;
  // Two-digit years cover 1987 to 2086: 87 becomes 1987, 5 becomes 2005 and 86 becomes 2086.
  if (date->shortYear) year += year >= kFirstShortYearOf1900s ? 1900 : 2000;
  const std::chrono::year_month_day checked{std::chrono::year{year},
                                            std::chrono::month{static_cast<unsigned>(date->month)},
                                            std::chrono::day{static_cast<unsigned>(date->day)}};
  // ok() knows the month lengths and leap years, so 31 April and 29 February 1987 give nothing.
  // Month and day have at most two digits here, which chrono's byte-sized fields can hold.
  if (!checked.ok()) return std::nullopt;
  return CalendarDay{year, date->month, date->day};
}

}  // namespace

DateForm DateForms::First() const {
  // The lowest set bit belongs to the earliest form. An empty set would give the bit width of
  // `bits_`, an index past the end of the array.
  return kForms[static_cast<std::size_t>(std::countr_zero(bits_))];
}

// "05/06/87" for 5 June 1987 gives the short day/month/year form alone; "05/05/87" for 5 May 1987
// gives both short slash forms. A caller can narrow the set with further dates by passing it back
// as `among`.
DateForms FormsNaming(std::string_view text, const CalendarDay& day, DateForms among) {
  DateForms forms;
  const std::optional<DateParts> parts = SplitDate(text);
  if (!parts) return forms;
  for (const DateForm form : kForms) {
    if (!among.Has(form)) continue;
    const std::optional<FormDate> date = InForm(*parts, form);
    if (!date || date->month != day.month || date->day != day.day) continue;
    if (date->shortYear ? date->year == day.year % 100 : date->year == day.year) forms.Add(form);
  }
  return forms;
}

std::optional<CalendarDay> ReadDate(std::string_view text, DateForm form) {
  const std::optional<DateParts> parts = SplitDate(text);
  if (!parts) return std::nullopt;
  return DayInForm(*parts, form);
}

DatesByForm ReadDateInEveryForm(std::string_view text) {
  DatesByForm days;
  const std::optional<DateParts> parts = SplitDate(text);
  if (!parts) return days;
  for (const DateForm form : kForms) {
    // The same parts are tried in each form, so the text is split once; entries of forms that do
    // not fit stay empty.
    days[static_cast<std::size_t>(form)] = DayInForm(*parts, form);
  }
  return days;
}

std::string_view DateFormName(DateForm form) {
  switch (form) {
    case DateForm::YearMonthDayDash: return "year-month-day";
    case DateForm::YearMonthDaySlash: return "year/month/day";
    case DateForm::DayMonthYear: return "day/month/year";
    case DateForm::DayMonthShortYear: return "day/month/year with a 2-digit year";
    case DateForm::MonthDayYear: return "month/day/year";
    case DateForm::MonthDayShortYear: return "month/day/year with a 2-digit year";
    case DateForm::DayMonthYearDot: return "day.month.year";
    case DateForm::DayMonthShortYearDot: return "day.month.year with a 2-digit year";
    case DateForm::DayMonthYearDash: return "day-month-year";
    case DateForm::DayMonthShortYearDash: return "day-month-year with a 2-digit year";
    case DateForm::YearMonthDayDot: return "year.month.day";
  }
  return {};
}

}  // namespace corvania
