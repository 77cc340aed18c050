// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/csv_text.h"

namespace corvania {
namespace {

// The blanks that may stand around a field: spaces, and tabs unless they separate fields.
struct Blanks {
  bool tabs = true;
  bool operator()(char c) const { return c == ' ' || (tabs && c == '\t'); }
};

std::string_view Trimmed(std::string_view text, Blanks isBlank) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A quoted field from the opening quote at `at`; `at` ends after the closing quote.
std::string QuotedField(std::string_view line, std::size_t& at, Blanks isBlank,
                        std::string& fault) {
  std::string field;
  ++at;
  for (;;) {
    if (at >= line.size()) {
      fault = "a quote is not closed";
      return {};
    }
    if (line[at] == '"') {
      if (at + 1 < line.size() && line[at + 1] == '"') {
        field += '"';
        at += 2;
        continue;
      }
      ++at;
      return std::string(Trimmed(field, isBlank));
    }
    field += line[at++];
  }
}

// Fields standing apart by one separator character.
std::string SplitAt(std::string_view line, char separator, Blanks isBlank,
                    std::vector<std::string>& fields) {
  fields.clear();
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && isBlank(line[at])) ++at;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      std::string fault;
      field = QuotedField(line, at, isBlank, fault);
      if (!fault.empty()) return fault;
      while (at < line.size() && isBlank(line[at])) ++at;
      if (at < line.size() && line[at] != separator) return "there is text after a closing quote";
    } else {
      const std::size_t end = line.find(separator, at);
      const std::string_view raw = line.substr(at, end == std::string_view::npos ? end : end - at);
      if (raw.find('"') != std::string_view::npos) return "a quote stands inside a field";
      field = std::string(Trimmed(raw, isBlank));
      at = end == std::string_view::npos ? line.size() : end;
    }
    fields.push_back(std::move(field));
    if (at >= line.size()) return {};
    ++at;  // the separator
  }
}

// Fields standing apart by runs of blanks.
std::string SplitAtBlanks(std::string_view line, std::vector<std::string>& fields) {
  const Blanks isBlank;
  fields.clear();
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at >= line.size()) return {};
    if (line[at] == '"') {
      std::string fault;
      std::string field = QuotedField(line, at, isBlank, fault);
      if (!fault.empty()) return fault;
      if (at < line.size() && !isBlank(line[at])) return "there is text after a closing quote";
      fields.push_back(std::move(field));
      continue;
    }
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) {
      if (line[at] == '"') return "a quote stands inside a field";
      ++at;
    }
    fields.emplace_back(line.substr(start, at - start));
  }
}

}  // namespace

std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  return SplitAt(line, ',', Blanks{}, fields);
}

bool IsEmptyCsvLine(std::string_view line) { return IsEmptyLine(line, FieldSeparator::Comma); }

std::string SplitFields(std::string_view line, FieldSeparator separator,
                        std::vector<std::string>& fields) {
  switch (separator) {
    case FieldSeparator::Comma: return SplitAt(line, ',', Blanks{}, fields);
    case FieldSeparator::Semicolon: return SplitAt(line, ';', Blanks{}, fields);
    case FieldSeparator::Tab: return SplitAt(line, '\t', Blanks{.tabs = false}, fields);
    case FieldSeparator::Blanks: return SplitAtBlanks(line, fields);
  }
  return {};
}

bool IsEmptyLine(std::string_view line, FieldSeparator separator) {
  const char between = separator == FieldSeparator::Comma       ? ','
                       : separator == FieldSeparator::Semicolon ? ';'
                                                                : '\t';
  for (const char c : line) {
    if (c != ' ' && c != '\t' && c != between) return false;
  }
  return true;
}

std::optional<int> NumberField(std::string_view field) {
  if (field.empty() || field.size() > kMaxNumberDigits) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string UnreadableEncoding(std::string_view text) {
  const std::string_view start = text.substr(0, 200);
  if (start.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      start.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    return "the file is UTF-32 text; save it as UTF-8 (or as plain text, CSV)";
  }
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
      start.find('\0') != std::string_view::npos) {
    return "the file is UTF-16 text (a spreadsheet's \"Unicode text\"); save it as UTF-8 (or as "
           "plain text, CSV)";
  }
  return {};
}

std::string Excerpt(std::string_view text, std::size_t limit) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  shown += '"';
  if (text.size() > limit) shown += "...";
  return shown;
}

}  // namespace corvania
