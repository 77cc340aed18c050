// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/wheel_command.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screens/tickets/wheel_report.h"

namespace corvania {
namespace {

// The largest wheel file read, as the screen reads it.
constexpr std::uintmax_t kLargestWheelFile = 1 << 20;

std::optional<int> NumberOf(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// The text of a file, or why it cannot be read.
struct FileText {
  std::string text;
  std::optional<WheelFileProblem> mistake;
};
FileText ReadFile(const std::string& path) {
  // Only a regular file is opened: a FIFO or a device would never end, or never start.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status))
    return {{}, WheelFileProblem{path + " cannot be read.", true}};
  if (!std::filesystem::is_regular_file(status))
    return {{}, WheelFileProblem{path + " is not a file."}};
  if (std::filesystem::file_size(path, error) > kLargestWheelFile || error) {
    return {{}, WheelFileProblem{path + " is larger than 1 MB; no wheel is that large."}};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return {{}, WheelFileProblem{path + " cannot be read.", true}};
  std::ostringstream text;
  text << file.rdbuf();
  return {text.str(), std::nullopt};
}

}  // namespace

std::variant<ReadLines, WheelFileProblem> ReadWheelFile(const std::string& path) {
  FileText file = ReadFile(path);
  if (file.mistake) return *file.mistake;
  ReadLines read = ParseLinesText(file.text);
  if (read.lines.empty())
    return WheelFileProblem{path + " holds no line of six different numbers 1 to 49."};
  if (read.lines.size() > kMostWheelLines) {
    return WheelFileProblem{path + " holds " + std::to_string(read.lines.size()) +
                            " lines, more than the " + GroupedDigits(kMostWheelLines) +
                            " a wheel may have."};
  }
  return read;
}

std::variant<NumberMask, std::string> ParsePool(std::string_view text) {
  NumberMask pool = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ',' || text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(", ", at), text.size());
    const std::string_view item = text.substr(at, end - at);
    at = end;
    const std::size_t dash = item.find('-');
    const auto low = NumberOf(item.substr(0, dash), 1, 49);
    const auto high = dash == std::string_view::npos ? low : NumberOf(item.substr(dash + 1), 1, 49);
    if (!low || !high || *low > *high) {
      return "--pool: '" + std::string(item) +
             "' is not a number 1 to 49 or a range such as 12-20.";
    }
    for (int n = *low; n <= *high; ++n) {
      if (Holds(pool, n)) return "--pool holds " + std::to_string(n) + " twice.";
      pool |= BitOf(n);
    }
  }
  return pool;
}

WheelAnswer AnswerWheel(const WheelRequest& request, std::span<const DrawRecord> archive) {
  WheelAnswer answer;
  const auto mistake = [&answer](std::string text) {
    answer.mistake = std::move(text);
    answer.status = 2;
    return answer;
  };
  WheelProgress progress;
  std::optional<WheelReport> report;
  if (request.pool != 0) {
    if (const auto why = WhyNoWheel(request.pool, request.guarantee)) return mistake(*why);
    report = MakeWheelReport(request.pool, request.guarantee, progress);
    if (!report) {
      return mistake(NoWheelFound(request.pool, request.guarantee));
    }
  } else {
    auto read = ReadWheelFile(request.linesFile);
    if (const WheelFileProblem* problem = std::get_if<WheelFileProblem>(&read)) {
      if (!problem->unreadable) return mistake(problem->text);
      answer.notes.push_back(problem->text);
      answer.status = 1;
      return answer;
    }
    ReadLines lines = std::get<ReadLines>(std::move(read));
    for (const RefusedLine& refused : lines.refused) {
      answer.notes.push_back(request.linesFile + " line " + std::to_string(refused.line) + " " +
                             refused.reason + "; left out.");
    }
    report = ReportOnLines(std::move(lines.lines), request.guarantee, progress);
  }
  const WheelHistory history = CheckWheel(archive, report->lines, request.period);
  answer.report = WheelReportText(*report, history);
  answer.status = report->check.Holds() ? 0 : 3;
  return answer;
}

}  // namespace corvania
