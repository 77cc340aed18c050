// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the built-in draw history, resources/draws.csv: 823 draws from Friday May 1,
// 1987 to Tuesday February 25, 1997. The draws whose numbers are known for certain and
// the draws without recorded numbers are fixed below; every other draw is made up by a
// pseudo-random generator with a fixed seed, so every run writes the same file.
//
// To regenerate (the file is compiled into the program, so rebuild afterwards):
//   cmake --build <build-dir> --target generate-draws
//   <build-dir>/generate-draws resources/draws.csv
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <variant>
#include <vector>

#include "history/draw_store.h"

namespace {

using corvania::DrawRecord;

constexpr int kDrawCount = 823;
constexpr std::uint32_t kSeed = 19870501;

const std::map<int, DrawRecord> kKnownDraws{
    {0, {2, 12, 14, 25, 26, 46, 41}},   {1, {5, 20, 21, 26, 29, 35, 15}},
    {615, {5, 16, 20, 22, 26, 38, 13}}, {821, {11, 13, 17, 28, 32, 39, 23}},
    {822, {6, 14, 18, 20, 27, 48, 24}},
};
const std::set<int> kDrawsWithoutNumbers{123, 127, 131, 138, 156, 166, 168, 191};

// A uniform number 1..49. Written out because the standard distributions may differ
// from one library to the next, while std::mt19937's output is the same everywhere.
int DrawNumber(std::mt19937& engine) {
  constexpr std::uint32_t kNumbers = 49;
  constexpr std::uint32_t kLimit = std::mt19937::max() - std::mt19937::max() % kNumbers;
  std::uint32_t value = 0;
  do {
    value = engine();
  } while (value >= kLimit);
  return static_cast<int>(value % kNumbers) + 1;
}

// GCC 12 takes the copy of the seven numbers below, once inlined and vectorized, for a
// write of 8 bytes into the 7 of the record; it writes exactly 7. A false alarm, silenced
// here alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
DrawRecord RandomDraw(std::mt19937& engine) {
  std::vector<int> numbers;
  while (numbers.size() < 7) {
    const int number = DrawNumber(engine);
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
      numbers.push_back(number);
    }
  }
  std::sort(numbers.begin(), numbers.begin() + 6);  // the last one drawn is the bonus
  DrawRecord record{};
  std::copy(numbers.begin(), numbers.end(), record.begin());
  return record;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::vector<DrawRecord> MakeArchive() {
  std::mt19937 engine(kSeed);
  std::vector<DrawRecord> archive;
  for (int draw = 0; draw < kDrawCount; ++draw) {
    if (const auto known = kKnownDraws.find(draw); known != kKnownDraws.end()) {
      archive.push_back(known->second);
    } else if (kDrawsWithoutNumbers.contains(draw)) {
      archive.push_back(DrawRecord{});
    } else {
      archive.push_back(RandomDraw(engine));
    }
  }
  return archive;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate-draws <output-file>\n";
    return 2;
  }
  const std::string text = corvania::FormatDrawsCsv(MakeArchive());
  if (const auto parsed = corvania::ParseDrawsCsv(text);
      const auto* error = std::get_if<corvania::CsvError>(&parsed)) {
    std::cerr << "generate-draws: generated line " << error->line << " is wrong: " << error->message
              << '\n';
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "generate-draws: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
