// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/csv_text.h"

namespace corvania {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      ++at;
      for (;;) {
        if (at >= line.size()) return "a quote is not closed";
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += line[at++];
      }
      while (at < line.size() && IsBlank(line[at])) ++at;
      if (at < line.size() && line[at] != ',') return "there is text after a closing quote";
      field = std::string(Trimmed(field));
    } else {
      const std::size_t comma = line.find(',', at);
      const std::string_view raw =
          line.substr(at, comma == std::string_view::npos ? comma : comma - at);
      if (raw.find('"') != std::string_view::npos) return "a quote stands inside a field";
      field = std::string(Trimmed(raw));
      at = comma == std::string_view::npos ? line.size() : comma;
    }
    fields.push_back(std::move(field));
    if (at >= line.size()) return {};
    ++at;  // the comma
  }
}

bool IsEmptyCsvLine(std::string_view line) {
  for (const char c : line) {
    if (!IsBlank(c) && c != ',') return false;
  }
  return true;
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
