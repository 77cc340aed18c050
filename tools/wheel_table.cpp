// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for every guarantee of the Wheels menu and every pool of 7 to 49 numbers, the
// lines of the wheel "Make Wheel" makes, the proven lower bound, the best known count
// where the program cites one, how long the build took and how the wheel was made: where
// the search falls short of the bound and of the records. It is a survey, not a test;
// the times are those of this machine, one build at a time.
//
//   cmake --build <build-dir> --target wheel-table
//   <build-dir>/wheel-table [GUARANTEE ...] [--pools FIRST-LAST]
//
// GUARANTEE is written as the menu writes it ("3if6"); without any, every one offered.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "screens/tickets/wheel.h"
#include "screens/tickets/wheel_bounds.h"
#include "screens/tickets/wheel_build.h"
#include "screens/tickets/wheel_report.h"
#include "screens/tickets/wheel_verify.h"

namespace {

using namespace corvania;

struct Options {
  std::vector<Guarantee> guarantees;
  int first = kSmallestPool;
  int last = kLargestPool;
};

bool ReadPools(std::string_view text, Options& options) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  options.first = std::atoi(std::string(text.substr(0, dash)).c_str());
  options.last = std::atoi(std::string(text.substr(dash + 1)).c_str());
  return options.first >= kSmallestPool && options.first <= options.last &&
         options.last <= kLargestPool;
}

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--pools" && k + 1 < argc) {
      if (!ReadPools(argv[++k], options)) return false;
    } else if (const auto g = ParseGuarantee(arg)) {
      options.guarantees.push_back(*g);
    } else {
      return false;
    }
  }
  if (options.guarantees.empty()) {
    const auto offered = OfferedGuarantees();
    options.guarantees.assign(offered.begin(), offered.end());
  }
  return true;
}

void PrintRow(int size, Guarantee g) {
  const NumberMask pool = ((NumberMask{1} << size) - 1) << 1;
  if (const auto why = WhyNoWheel(pool, g)) {
    std::printf("| %2d | | %llu | | | refused |\n", size,
                static_cast<unsigned long long>(WheelLowerBound(size, g).lines));
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const BuiltWheel wheel = BuildWheel(pool, g);
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const bool holds = CheckGuarantee(pool, g, wheel.lines).Holds();
  const auto record = FindPublishedRecord(size, g);
  const std::string known = record ? std::to_string(record->lines) : "";
  std::printf("| %2d | %zu%s | %llu | %s | %.0f | %s |\n", size, wheel.lines.size(),
              holds ? "" : " (broken)",
              static_cast<unsigned long long>(WheelLowerBound(size, g).lines), known.c_str(), ms,
              wheel.how.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: wheel-table [GUARANTEE ...] [--pools FIRST-LAST]\n");
    return 2;
  }
  for (const Guarantee g : options.guarantees) {
    std::printf(
        "\n%s\n\n| pool | lines | lower bound | best known | ms | made by |\n"
        "|---:|---:|---:|---:|---:|---|\n",
        GuaranteeText(g).c_str());
    for (int size = options.first; size <= options.last; ++size) PrintRow(size, g);
  }
  return 0;
}
