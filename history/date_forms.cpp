// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/date_forms.h"

#include <array>
#include <bit>
#include <chrono>

namespace corvania {
namespace {

// Years written with two digits: from this one on they are of the 1900s.
inline constexpr int kFirstShortYearOf1900s = 87;

// A date text taken apart: three runs of digits split by the same separator.
struct DateParts {
  std::array<int, 3> value{};
  std::array<int, 3> digits{};
  char separator = 0;
};

std::optional<DateParts> SplitDate(std::string_view text) {
  DateParts parts;
  std::size_t at = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    if (part > 0) {
      if (at >= text.size()) return std::nullopt;
      const char separator = text[at++];
      if (separator != '-' && separator != '/') return std::nullopt;
      if (part == 1) parts.separator = separator;
      if (separator != parts.separator) return std::nullopt;
    }
    int value = 0;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++digits > 4) return std::nullopt;
      value = value * 10 + (text[at++] - '0');
    }
    if (digits == 0) return std::nullopt;
    parts.value[part] = value;
    parts.digits[part] = digits;
  }
  if (at != text.size()) return std::nullopt;
  return parts;
}

// The parts as year, month and day in `form`; `shortYear` when the year has two digits.
struct FormDate {
  int year, month, day;
  bool shortYear;
};

std::optional<FormDate> InForm(const DateParts& p, DateForm form) {
  const auto shortPart = [&](int i) { return p.digits[i] <= 2; };
  switch (form) {
    case DateForm::YearMonthDayDash:
    case DateForm::YearMonthDaySlash: {
      const char separator = form == DateForm::YearMonthDayDash ? '-' : '/';
      if (p.separator != separator || p.digits[0] != 4 || !shortPart(1) || !shortPart(2)) break;
      return FormDate{p.value[0], p.value[1], p.value[2], false};
    }
    case DateForm::DayMonthYear:
    case DateForm::DayMonthShortYear:
    case DateForm::MonthDayYear:
    case DateForm::MonthDayShortYear: {
      const bool shortYear =
          form == DateForm::DayMonthShortYear || form == DateForm::MonthDayShortYear;
      if (p.separator != '/' || !shortPart(0) || !shortPart(1) ||
          p.digits[2] != (shortYear ? 2 : 4)) {
        break;
      }
      const bool dayFirst = form == DateForm::DayMonthYear || form == DateForm::DayMonthShortYear;
      return FormDate{p.value[2], dayFirst ? p.value[1] : p.value[0],
                      dayFirst ? p.value[0] : p.value[1], shortYear};
    }
  }
  return std::nullopt;
}

constexpr std::array<DateForm, kDateFormCount> kForms{
    DateForm::YearMonthDayDash,  DateForm::YearMonthDaySlash, DateForm::DayMonthYear,
    DateForm::DayMonthShortYear, DateForm::MonthDayYear,      DateForm::MonthDayShortYear,
};

}  // namespace

DateForm DateForms::First() const {
  return kForms[static_cast<std::size_t>(std::countr_zero(bits_))];
}

DateForms FormsNaming(std::string_view text, const CalendarDay& day) {
  DateForms forms;
  const std::optional<DateParts> parts = SplitDate(text);
  if (!parts) return forms;
  for (const DateForm form : kForms) {
    const std::optional<FormDate> date = InForm(*parts, form);
    if (!date || date->month != day.month || date->day != day.day) continue;
    if (date->shortYear ? date->year == day.year % 100 : date->year == day.year) forms.Add(form);
  }
  return forms;
}

std::optional<CalendarDay> ReadDate(std::string_view text, DateForm form) {
  const std::optional<DateParts> parts = SplitDate(text);
  if (!parts) return std::nullopt;
  const std::optional<FormDate> date = InForm(*parts, form);
  if (!date) return std::nullopt;
  int year = date->year;
  if (date->shortYear) year += year >= kFirstShortYearOf1900s ? 1900 : 2000;
  const std::chrono::year_month_day checked{std::chrono::year{year},
                                            std::chrono::month{static_cast<unsigned>(date->month)},
                                            std::chrono::day{static_cast<unsigned>(date->day)}};
  if (!checked.ok()) return std::nullopt;
  return CalendarDay{year, date->month, date->day};
}

std::string_view DateFormName(DateForm form) {
  switch (form) {
    case DateForm::YearMonthDayDash: return "year-month-day";
    case DateForm::YearMonthDaySlash: return "year/month/day";
    case DateForm::DayMonthYear: return "day/month/year";
    case DateForm::DayMonthShortYear: return "day/month/year with a 2-digit year";
    case DateForm::MonthDayYear: return "month/day/year";
    case DateForm::MonthDayShortYear: return "month/day/year with a 2-digit year";
  }
  return {};
}

}  // namespace corvania
