// SPDX-License-Identifier: GPL-3.0-or-later
// Check My Numbers and the Ticket Maker.
//
// Tickets/CheckNumbers: the match table and best matches of six numbers since the first
// draw, over synthetic histories of 823, 3,000 and 32,767 draws, next to its floor
// Tickets/OnePassOverDraws, which only reads every draw's seven numbers once.
//
// Tickets/CountFilters: what the Ticket Maker recounts at each change of a filter, with
// every filter set at its costliest (the widest sum range that is still a filter, an odd
// count, runs of up to 5): each filter alone and all together. Its target is well under
// 50 ms. Next to it in the same run: the count of
// all filters at once alone (Tickets/CountAllFilters), and its floors, the same count with
// no filter set (the plain C(49,6)) and with the sum range alone.
// Tickets/MakeTenTickets: ten tickets with every filter set, the numbering table included.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "bench/bench_support.h"
#include "screens/tickets/match_stats.h"
#include "screens/tickets/ticket_maker_stats.h"

namespace corvania::bench {
namespace {

constexpr Ticket kPicked{3, 11, 19, 27, 35, 43};

int Draws(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void OnePassOverDraws(benchmark::State& state) {
  const std::vector<DrawRecord> archive = SyntheticArchive(Draws(state));
  for (auto _ : state) {
    unsigned total = 0;
    for (const DrawRecord& record : archive) {
      for (const std::uint8_t n : record) total += n;
    }
    benchmark::DoNotOptimize(total);
  }
  ReportPerDraw(state, Draws(state));
}

void CheckNumbersSinceFirstDraw(benchmark::State& state) {
  const std::vector<DrawRecord> archive = SyntheticArchive(Draws(state));
  for (auto _ : state) benchmark::DoNotOptimize(CheckNumbers(archive, kPicked, 6));
  ReportPerDraw(state, Draws(state));
}

TicketFilters EveryFilter() {
  TicketFilters filters;
  filters.leftOut.set(13).set(26).set(39);
  filters.mustIn.set(7).set(8);
  filters.sumLow = 100;
  filters.sumHigh = kLargestTicketSum - 1;
  filters.oddCount = 3;
  filters.maxRun = 5;
  return filters;
}

void CountFiltersEachAndTogether(benchmark::State& state) {
  const TicketFilters filters = EveryFilter();
  for (auto _ : state) benchmark::DoNotOptimize(CountFilters(filters));
}

void CountAllFilters(benchmark::State& state) {
  const TicketFilters filters = EveryFilter();
  for (auto _ : state) benchmark::DoNotOptimize(CountPassingTickets(filters));
}

void CountNoFilter(benchmark::State& state) {
  const TicketFilters none;
  for (auto _ : state) benchmark::DoNotOptimize(CountPassingTickets(none));
}

void CountSumRangeAlone(benchmark::State& state) {
  const TicketFilters sum = OnlyFilter(EveryFilter(), TicketFilter::Sum);
  for (auto _ : state) benchmark::DoNotOptimize(CountPassingTickets(sum));
}

void MakeTenTickets(benchmark::State& state) {
  const TicketFilters filters = EveryFilter();
  std::mt19937 engine(19870501u);
  for (auto _ : state) benchmark::DoNotOptimize(MakeTickets(filters, kMostTicketsAtOnce, engine));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int draws : kArchiveSizes) benchmark->Arg(draws);
  benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(OnePassOverDraws)->Name("Tickets/OnePassOverDraws")->Apply(Sizes);
BENCHMARK(CheckNumbersSinceFirstDraw)->Name("Tickets/CheckNumbers")->Apply(Sizes);
BENCHMARK(CountFiltersEachAndTogether)->Name("Tickets/CountFilters")->Unit(benchmark::kMillisecond);
BENCHMARK(CountAllFilters)->Name("Tickets/CountAllFilters")->Unit(benchmark::kMillisecond);
BENCHMARK(CountNoFilter)->Name("Tickets/CountNoFilter")->Unit(benchmark::kMillisecond);
BENCHMARK(CountSumRangeAlone)->Name("Tickets/CountSumRangeAlone")->Unit(benchmark::kMillisecond);
BENCHMARK(MakeTenTickets)->Name("Tickets/MakeTenTickets")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvania::bench
