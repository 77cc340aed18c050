// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The direct search for a wheel of the numbers 0..v-1 (bit i of a line for number i): a
// greedy cover, then a local search that takes lines away while the guarantee holds.
// What must be covered are the m-sets of the pool, the "targets": a line covers those it
// meets in t numbers or more.
//
// The local search keeps the number of lines and exchanges one number of one line at a
// time, toward fewer uncovered targets. What an exchange costs is known without walking
// the targets: per line, and per number of the line, the targets that only this line
// covers and that it meets in exactly t numbers, among them the number (those the line
// loses when the number leaves it), and of those the ones that hold each number outside
// the line (which the line keeps when that number comes in). What it gains is counted on
// the uncovered targets alone.

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "screens/tickets/wheel.h"

namespace corvania {

// Whether the direct search fits in memory for this pool: a few bytes per target.
bool DirectSearchFits(int v, Guarantee g);

class WheelSearch {
 public:
  // The random choices all come from `seed`: the same pool size, guarantee and seed give
  // the same lines.
  WheelSearch(int v, Guarantee g, std::uint64_t seed);

  // Covers every target: each new line starts from a random uncovered target and takes,
  // one at a time, the numbers that cover most uncovered targets; the better of two such
  // lines is added. Stops, with targets left uncovered, when `keepGoing()`, asked before
  // each line, says no.
  void GreedyCover(const std::function<bool()>& keepGoing);
  // Takes lines away while the guarantee holds: after a line is taken away, a taboo
  // search exchanges one number of a line at a time until every target is covered again.
  // After `patience` exchanges without fewer uncovered targets than before, it starts
  // again from the smallest covering wheel found, without another of its lines. It ends
  // once `work` more targets have been looked at, or when `keepGoing(work done)`, asked
  // every 64 exchanges, says no, with the smallest covering wheel found.
  void Reduce(std::uint64_t work, std::uint64_t patience,
              const std::function<bool(std::uint64_t)>& keepGoing);

  // Starts from these lines instead.
  void Take(const std::vector<NumberMask>& lines);
  std::vector<NumberMask> Lines() const;
  std::uint64_t Uncovered() const { return uncovered_.size(); }
  // The targets looked at so far, the measure of the work done.
  std::uint64_t Work() const { return work_; }

 private:
  using Rank = std::uint32_t;
  using LineIndex = std::uint16_t;
  // The numbers outside a line, as places of per-number tables.
  using PerNumber = std::array<std::int32_t, kLargestPool>;
  struct Line {
    NumberMask numbers = 0;
    // The place 0..5 of each number of the line in the tables below, -1 for the others.
    // A number that comes in takes the place of the one that leaves.
    std::array<std::int8_t, kLargestPool> place{};
    std::int32_t alone = 0;  // the targets no other line covers
    // Per place: the targets only this line covers, met in exactly t numbers, the place's
    // number among them; and of those, per number outside the line, the ones holding it.
    std::array<std::int32_t, kTicketSize> lost{};
    std::array<PerNumber, kTicketSize> kept{};
    // Per number, the exchange until which it may not come back into the line.
    std::array<std::uint64_t, kLargestPool> tabooUntil{};
  };
  // Per place of a line and number outside it: the uncovered targets an exchange covers.
  using Gains = std::array<PerNumber, kTicketSize>;

  Rank RankOf(NumberMask set) const;
  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
  NumberMask All() const { return (NumberMask{1} << v_) - 1; }

  // Calls f(set, rank) for every target made of `held`, at least `least` numbers of
  // `some` and the rest from `others`.
  template <typename F>
  void ForEachTarget(NumberMask held, NumberMask some, int least, NumberMask others, F&& f);

  // Line `index`, whose numbers were `was`, now has the numbers `now`: target `set` is
  // counted anew.
  void Recount(NumberMask set, Rank rank, LineIndex index, NumberMask was, NumberMask now);
  // Adds `sign` times target `set`, which only line `index` (of numbers `numbers`)
  // covers, to that line's tables.
  void Count(NumberMask set, LineIndex index, NumberMask numbers, int sign);
  void MarkUncovered(NumberMask set, Rank rank);
  void MarkCovered(Rank rank);

  void AddLine(NumberMask numbers);
  void RemoveLine(std::size_t index);
  void RemoveWeakestLine();
  void DropRedundantLines();
  void Exchange(std::size_t index, int out, int in);
  // The uncovered targets each exchange in line `index` would cover, for the numbers
  // `ins` coming in.
  void CountGains(std::size_t index, NumberMask ins, Gains& gains);
  // An exchange in line `line` of `out` for `in`, and how many more targets it leaves
  // uncovered.
  struct Move {
    std::size_t line = 0;
    int out = -1, in = -1;
    std::int64_t cost = 0;
  };
  // The cheapest exchange not taboo that covers `target`; none (out < 0) when no line
  // meets it in t - 1 numbers or all such exchanges are taboo.
  Move CheapestExchange(NumberMask target);
  // A random number of a random line for one of `target`'s.
  Move RandomExchange(NumberMask target);
  // One exchange of the taboo search toward covering a random uncovered target.
  void Step();
  // A line through the target with most new targets covered, grown a number at a time.
  NumberMask GrowLine(NumberMask target);

  int v_;
  Guarantee g_;
  std::mt19937_64 random_;
  // Per target, the lines covering it: how many, and the XOR of their indices (the index
  // of the one line when only one covers it).
  struct Cover {
    std::uint16_t count = 0;
    LineIndex lines = 0;
  };
  std::vector<Cover> covers_;
  std::vector<Rank> uncovered_;            // the targets no line covers, in no order
  std::vector<NumberMask> uncoveredSets_;  // the same targets as sets
  std::vector<std::int32_t> where_;        // the index of a target in uncovered_, or -1
  std::vector<Line> lines_;
  std::array<std::array<Rank, kLargestPool>, kTicketSize + 1> colex_{};  // C(e, i)
  std::uint64_t step_ = 0;
  std::uint64_t work_ = 0;
  std::uint64_t fewestUncovered_ = 0;  // since the last line was taken away
};

}  // namespace corvania
