// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/wheel_report.h"

#include "screens/tickets/wheel_build.h"

namespace corvania {
namespace {

std::optional<WheelReport> Finish(WheelReport report, WheelProgress& progress) {
  progress.step = static_cast<int>(WheelStep::Checking);
  progress.work.Report(0);
  report.check = CheckGuarantee(report.pool, report.guarantee, report.lines, &progress.work);
  if (report.check.cancelled) return std::nullopt;
  progress.step = static_cast<int>(WheelStep::Comparing);
  progress.work.Report(0);
  report.odds = ExactWheelOdds(report.lines, &progress.work);
  if (report.odds.cancelled) return std::nullopt;
  report.random = RandomOdds(static_cast<int>(report.lines.size()));
  return report;
}

std::string LinesWord(std::uint64_t lines) {
  return GroupedDigits(lines) + (lines == 1 ? " line" : " lines");
}

}  // namespace

std::optional<std::string> WhyNoWheel(NumberMask pool, Guarantee g) {
  const int size = CountOf(pool);
  if (size < kSmallestPool) {
    return "Pick at least " + std::to_string(kSmallestPool) + " numbers for the pool.";
  }
  const LowerBound bound = WheelLowerBound(size, g);
  if (bound.lines > kMostWheelLines) {
    return GuaranteeText(g) + " on " + std::to_string(size) + " numbers needs at least " +
           LinesWord(bound.lines) + ", more than the " + GroupedDigits(kMostWheelLines) +
           " a wheel may have: choose fewer numbers or a lower guarantee.";
  }
  return std::nullopt;
}

std::string NoWheelFound(NumberMask pool, Guarantee g) {
  return "No wheel of at most " + GroupedDigits(kMostWheelLines) + " lines was found for " +
         GuaranteeText(g) + " on " + std::to_string(CountOf(pool)) +
         " numbers: choose fewer numbers or a lower guarantee.";
}

std::string_view StepName(WheelStep step) {
  switch (step) {
    case WheelStep::Making: return "Making the wheel";
    case WheelStep::Checking: return "Checking the guarantee";
    case WheelStep::Comparing: return "Working out the odds";
  }
  return {};
}

std::optional<WheelReport> MakeWheelReport(NumberMask pool, Guarantee g, WheelProgress& progress) {
  BuiltWheel built = BuildWheel(pool, g, &progress.work);
  if (built.cancelled || built.lines.size() > kMostWheelLines) return std::nullopt;
  WheelReport report;
  report.pool = pool;
  report.guarantee = g;
  report.lines = std::move(built.lines);
  report.how = std::move(built.how);
  report.bound = WheelLowerBound(CountOf(pool), g);
  return Finish(std::move(report), progress);
}

std::optional<WheelReport> ReportOnLines(std::vector<NumberMask> lines, Guarantee g,
                                         WheelProgress& progress) {
  WheelReport report;
  report.pool = NumbersUsed(lines);
  report.guarantee = g;
  report.lines = std::move(lines);
  report.imported = true;
  report.bound = WheelLowerBound(CountOf(report.pool), g);
  return Finish(std::move(report), progress);
}

std::string WheelTitle(const WheelReport& report) {
  return LinesWord(report.lines.size()) + " on " + std::to_string(CountOf(report.pool)) +
         " numbers, " + GuaranteeText(report.guarantee);
}

std::string BoundSentence(const WheelReport& report) {
  const int size = CountOf(report.pool);
  std::string sentence;
  if (report.check.Holds() && report.lines.size() <= report.bound.lines) {
    sentence =
        "No wheel has fewer lines: " + LinesWord(report.bound.lines) + " is the lower bound.";
  } else {
    sentence = "Lower bound: " + LinesWord(report.bound.lines) + ".";
  }
  if (const auto record = FindPublishedRecord(size, report.guarantee)) {
    sentence += std::string(record->proven ? " Fewest possible: " : " Best known: ") +
                LinesWord(static_cast<std::uint64_t>(record->lines)) + " (see Help).";
  }
  return sentence;
}

std::string WheelReportText(const WheelReport& report, const WheelHistory& history) {
  std::string pool;
  for (const int n : NumbersOf(report.pool)) pool += (pool.empty() ? "" : " ") + std::to_string(n);
  std::string text = "Figure\tValue\n";
  text += "Pool\t" + pool + '\n';
  text += "Guarantee\t" + GuaranteeText(report.guarantee) + '\n';
  text += "Lines\t" + std::to_string(report.lines.size()) + '\n';
  text += "Made by\t" + (report.imported ? std::string("read from a file") : report.how) + '\n';
  text += "Lower bound\t" + std::to_string(report.bound.lines) + '\n';
  text += "Check\t" + CheckSentence(report.check) + '\n';
  text += '\n' + ComparisonText(report.odds, report.random);
  text += '\n' + WheelHistoryText(history, 1 - report.odds.NoPrize());
  text += "\nLine\n" + LinesText(report.lines);
  return text;
}

}  // namespace corvania
