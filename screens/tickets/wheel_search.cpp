// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/wheel_search.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "screens/tickets/wheel_bounds.h"

namespace corvania {
namespace {

// The most targets the search keeps counts for (about 40 MB with the lists).
constexpr std::uint64_t kMostTargets = 2'000'000;
// For how many exchanges a number that left a line may not come back: that many and up
// to as many again, at random.
constexpr std::uint64_t kTabooMoves = 3;

// The numbers in a set. The program is built for every x86-64 processor, many without an
// instruction that counts bits, where std::popcount calls a library function; in the
// search's innermost loops the same count inline is much faster.
constexpr int Bits(NumberMask set) {
  set -= (set >> 1) & 0x5555'5555'5555'5555ULL;
  set = (set & 0x3333'3333'3333'3333ULL) + ((set >> 2) & 0x3333'3333'3333'3333ULL);
  set = (set + (set >> 4)) & 0x0F0F'0F0F'0F0F'0F0FULL;
  return static_cast<int>((set * 0x0101'0101'0101'0101ULL) >> 56);
}
static_assert(Bits(0) == 0 && Bits(0b1011) == 3 && Bits(~NumberMask{0}) == 64);

// Calls f(subset) for every k-subset of the bits of `set`.
template <typename F>
void ForEachSubset(NumberMask set, int k, F&& f) {
  if (k < 0) return;
  if (k == 0) {
    f(NumberMask{0});
    return;
  }
  if (k == 1) {
    for (; set != 0; set &= set - 1) f(set & (~set + 1));
    return;
  }
  int elements[64];
  int n = 0;
  for (NumberMask rest = set; rest != 0; rest &= rest - 1) elements[n++] = std::countr_zero(rest);
  if (k > n) return;
  // index[0..k-1] ascending; partial[i] holds the first i elements chosen.
  int index[kTicketSize];
  NumberMask partial[kTicketSize + 1];
  partial[0] = 0;
  int depth = 0;
  index[0] = 0;
  while (depth >= 0) {
    if (index[depth] > n - (k - depth)) {
      if (--depth >= 0) ++index[depth];
      continue;
    }
    partial[depth + 1] = partial[depth] | BitOf(elements[index[depth]]);
    if (depth + 1 == k) {
      f(partial[k]);
      ++index[depth];
    } else {
      ++depth;
      index[depth] = index[depth - 1] + 1;
    }
  }
}

// Calls f(number) for every number of `set`, ascending.
template <typename F>
void ForEachNumber(NumberMask set, F&& f) {
  for (; set != 0; set &= set - 1) f(std::countr_zero(set));
}

// The next set of as many numbers in colexicographic order, which is the order of the
// masks as integers (Gosper's rule).
NumberMask NextSet(NumberMask set) {
  const NumberMask low = set & (~set + 1);
  const NumberMask ripple = set + low;
  return (((ripple ^ set) >> 2) / low) | ripple;
}

}  // namespace

bool DirectSearchFits(int v, Guarantee g) { return Binomial(v, g.m) <= kMostTargets; }

WheelSearch::WheelSearch(int v, Guarantee g, std::uint64_t seed) : v_(v), g_(g), random_(seed) {
  assert(v > kTicketSize && v <= kLargestPool && IsValid(g) && DirectSearchFits(v, g));
  for (int i = 0; i <= kTicketSize; ++i) {
    for (int e = 0; e < kLargestPool; ++e) {
      colex_[static_cast<std::size_t>(i)][static_cast<std::size_t>(e)] =
          static_cast<Rank>(Binomial(e, i));
    }
  }
  Take({});
}

WheelSearch::Rank WheelSearch::RankOf(NumberMask set) const {
  // The colexicographic rank: the sum of C(e_i, i) over the elements e_1 < e_2 < ...
  Rank rank = 0;
  for (std::size_t i = 1; set != 0; set &= set - 1, ++i) {
    rank += colex_[i][static_cast<std::size_t>(std::countr_zero(set))];
  }
  return rank;
}

template <typename F>
void WheelSearch::ForEachTarget(NumberMask held, NumberMask some, int least, NumberMask others,
                                F&& f) {
  const int rest = g_.m - Bits(held);
  for (int from = std::max(least, 0); from <= std::min(rest, Bits(some)); ++from) {
    ForEachSubset(some, from, [&](NumberMask part) {
      ForEachSubset(others, rest - from, [&](NumberMask outside) {
        const NumberMask set = held | part | outside;
        ++work_;
        f(set, RankOf(set));
      });
    });
  }
}

void WheelSearch::Count(NumberMask set, LineIndex index, NumberMask numbers, int sign) {
  Line& line = lines_[index];
  line.alone += sign;

  const NumberMask met = set & numbers;
  if (Bits(met) != g_.t) return;
  const NumberMask outside = set & ~numbers;
  ForEachNumber(met, [&](int number) {
    const auto place = static_cast<std::size_t>(line.place[static_cast<std::size_t>(number)]);
    line.lost[place] += sign;
    ForEachNumber(outside,
                  [&](int other) { line.kept[place][static_cast<std::size_t>(other)] += sign; });
  });
}

void WheelSearch::MarkUncovered(NumberMask set, Rank rank) {
  where_[rank] = static_cast<std::int32_t>(uncovered_.size());
  uncovered_.push_back(rank);
  uncoveredSets_.push_back(set);
}

void WheelSearch::MarkCovered(Rank rank) {
  // Out of the uncovered list: the last one takes its place.
  const auto at = static_cast<std::size_t>(where_[rank]);
  uncovered_[at] = uncovered_.back();
  uncoveredSets_[at] = uncoveredSets_.back();
  where_[uncovered_[at]] = static_cast<std::int32_t>(at);
  uncovered_.pop_back();
  uncoveredSets_.pop_back();
  where_[rank] = -1;
}

void WheelSearch::Recount(NumberMask set, Rank rank, LineIndex index, NumberMask was,
                          NumberMask now) {
  const auto numbersOf = [&](LineIndex owner) {
    return owner == index ? now : lines_[owner].numbers;
  };
  Cover& cover = covers_[rank];
  if (cover.count == 1) {
    const LineIndex owner = cover.lines;
    Count(set, owner, owner == index ? was : lines_[owner].numbers, -1);
  }
  const bool before = Bits(set & was) >= g_.t;
  const bool after = Bits(set & now) >= g_.t;
  if (before != after) {
    cover.lines ^= index;
    if (after) {
      if (cover.count++ == 0) MarkCovered(rank);
    } else if (--cover.count == 0) {
      MarkUncovered(set, rank);
    }
  }
  if (cover.count == 1) Count(set, cover.lines, numbersOf(cover.lines), +1);
}

void WheelSearch::AddLine(NumberMask numbers) {
  const auto index = static_cast<LineIndex>(lines_.size());
  Line& line = lines_.emplace_back();
  line.numbers = numbers;
  line.place.fill(-1);
  std::int8_t place = 0;
  ForEachNumber(numbers,
                [&](int number) { line.place[static_cast<std::size_t>(number)] = place++; });
  ForEachTarget(0, numbers, g_.t, All() & ~numbers,
                [&](NumberMask set, Rank r) { Recount(set, r, index, 0, numbers); });
}

void WheelSearch::RemoveLine(std::size_t index) {
  const auto gone = static_cast<LineIndex>(index);
  const NumberMask numbers = lines_[index].numbers;
  ForEachTarget(0, numbers, g_.t, All() & ~numbers,
                [&](NumberMask set, Rank r) { Recount(set, r, gone, numbers, 0); });
  const auto last = static_cast<LineIndex>(lines_.size() - 1);
  if (gone != last) {
    // The last line takes the place of the one gone.
    const NumberMask moved = lines_[last].numbers;
    ForEachTarget(0, moved, g_.t, All() & ~moved, [&](NumberMask, Rank r) {
      covers_[r].lines ^= static_cast<LineIndex>(last ^ gone);
    });
    lines_[index] = lines_[last];
  }
  lines_.pop_back();
  fewestUncovered_ = uncovered_.size();
}

void WheelSearch::Take(const std::vector<NumberMask>& lines) {
  const std::uint64_t targets = Binomial(v_, g_.m);
  lines_.clear();
  covers_.assign(targets, {});
  where_.resize(targets);
  uncovered_.resize(targets);
  uncoveredSets_.resize(targets);
  NumberMask set = (NumberMask{1} << g_.m) - 1;
  for (std::uint64_t r = 0; r < targets; ++r, set = NextSet(set)) {
    uncovered_[r] = static_cast<Rank>(r);
    uncoveredSets_[r] = set;
    where_[r] = static_cast<std::int32_t>(r);
  }
  work_ += targets;
  for (const NumberMask line : lines) AddLine(line);
  fewestUncovered_ = uncovered_.size();
}

std::vector<NumberMask> WheelSearch::Lines() const {
  std::vector<NumberMask> lines;
  lines.reserve(lines_.size());
  for (const Line& line : lines_) lines.push_back(line.numbers);
  return lines;
}

void WheelSearch::DropRedundantLines() {
  for (std::size_t k = lines_.size(); k-- > 0;) {
    if (lines_[k].alone == 0) RemoveLine(k);
  }
}

void WheelSearch::RemoveWeakestLine() {
  const auto weakest = std::ranges::min_element(lines_, {}, &Line::alone);
  RemoveLine(static_cast<std::size_t>(weakest - lines_.begin()));
}

void WheelSearch::Exchange(std::size_t index, int out, int in) {
  const auto at = static_cast<LineIndex>(index);
  Line& line = lines_[index];
  const NumberMask was = line.numbers;
  const NumberMask kept = was & ~BitOf(out);
  const NumberMask now = kept | BitOf(in);
  line.place[static_cast<std::size_t>(in)] = line.place[static_cast<std::size_t>(out)];
  const auto recount = [&](NumberMask set, Rank r) { Recount(set, r, at, was, now); };
  // The targets whose meeting with the line changes and that it covers before or after:
  // those with `out` and t - 1 more of the line, and those with `in` and t - 1 more.
  ForEachTarget(BitOf(out), kept, g_.t - 1, All() & ~was, recount);
  ForEachTarget(BitOf(in), kept, g_.t - 1, All() & ~(was | now), recount);
  line.numbers = now;
  line.place[static_cast<std::size_t>(out)] = -1;
}

void WheelSearch::CountGains(std::size_t index, NumberMask ins, Gains& gains) {
  const Line& line = lines_[index];
  const NumberMask numbers = line.numbers;
  ForEachNumber(numbers, [&](int out) {
    auto& row = gains[static_cast<std::size_t>(line.place[static_cast<std::size_t>(out)])];
    ForEachNumber(ins, [&](int in) { row[static_cast<std::size_t>(in)] = 0; });
  });
  // A target that meets the line in t - 1 numbers is covered when one of its numbers
  // `incoming` comes in for one of the line's it lacks.
  const auto gain = [&](NumberMask set, NumberMask incoming) {
    ForEachNumber(numbers & ~set, [&](int out) {
      auto& row = gains[static_cast<std::size_t>(line.place[static_cast<std::size_t>(out)])];
      ForEachNumber(incoming, [&](int in) { ++row[static_cast<std::size_t>(in)]; });
    });
  };
  // Whichever looks at fewer targets: the uncovered ones, or those an exchange could cover.
  const std::uint64_t through = static_cast<std::uint64_t>(Bits(ins)) *
                                Binomial(kTicketSize, g_.t - 1) *
                                Binomial(v_ - kTicketSize - 1, g_.m - g_.t);
  if (uncovered_.size() <= through) {
    work_ += uncovered_.size();
    for (std::size_t k = 0; k < uncovered_.size(); ++k) {
      const NumberMask set = uncoveredSets_[k];
      if ((set & ins) != 0 && Bits(set & numbers) == g_.t - 1) gain(set, set & ins);
    }
    return;
  }
  ForEachNumber(ins, [&](int in) {
    ForEachSubset(numbers, g_.t - 1, [&](NumberMask part) {
      ForEachSubset(All() & ~(numbers | BitOf(in)), g_.m - g_.t, [&](NumberMask outside) {
        const NumberMask set = part | BitOf(in) | outside;
        ++work_;
        if (covers_[RankOf(set)].count == 0) gain(set, BitOf(in));
      });
    });
  });
}

NumberMask WheelSearch::GrowLine(NumberMask target) {
  NumberMask line = target;
  // A random t of the target's numbers to start from.
  while (Bits(line) > g_.t) {
    const std::vector<int> numbers = NumbersOf(line);
    line &= ~BitOf(numbers[Below(numbers.size())]);
  }
  while (Bits(line) < kTicketSize) {
    // For each number, the uncovered targets it would cover: those that meet the line in
    // t - 1 numbers and hold it.
    std::array<std::uint64_t, kLargestPool> gain{};
    const int size = Bits(line);
    const std::uint64_t perNumber = Binomial(size, g_.t - 1) * Binomial(v_ - size - 1, g_.m - g_.t);
    if (uncovered_.size() <= perNumber * static_cast<std::uint64_t>(v_ - size)) {
      work_ += uncovered_.size();
      for (const NumberMask set : uncoveredSets_) {
        if (Bits(set & line) != g_.t - 1) continue;
        ForEachNumber(set & ~line, [&](int e) { ++gain[static_cast<std::size_t>(e)]; });
      }
    } else {
      ForEachNumber(All() & ~line, [&](int e) {
        ForEachSubset(line, g_.t - 1, [&](NumberMask part) {
          ForEachSubset(All() & ~(line | BitOf(e)), g_.m - g_.t, [&](NumberMask outside) {
            ++work_;
            gain[static_cast<std::size_t>(e)] +=
                covers_[RankOf(part | BitOf(e) | outside)].count == 0;
          });
        });
      });
    }
    int best = -1;
    int ties = 0;
    ForEachNumber(All() & ~line, [&](int e) {
      const auto k = static_cast<std::size_t>(e);
      if (best < 0 || gain[k] > gain[static_cast<std::size_t>(best)]) {
        best = e;
        ties = 1;
      } else if (gain[k] == gain[static_cast<std::size_t>(best)] &&
                 Below(static_cast<std::uint64_t>(++ties)) == 0) {
        best = e;  // each of the equal ones is kept with the same chance
      }
    });
    line |= BitOf(best);
  }
  return line;
}

void WheelSearch::GreedyCover(const std::function<bool()>& keepGoing) {
  while (!uncovered_.empty() && keepGoing()) {
    const NumberMask target = uncoveredSets_[Below(uncovered_.size())];
    NumberMask best = 0;
    std::int64_t bestGain = -1;
    for (int k = 0; k < 2; ++k) {
      const NumberMask line = GrowLine(target);
      std::int64_t gain = 0;
      ForEachTarget(0, line, g_.t, All() & ~line,
                    [&](NumberMask, Rank r) { gain += covers_[r].count == 0; });
      if (gain > bestGain) {
        bestGain = gain;
        best = line;
      }
    }
    AddLine(best);
  }
}

WheelSearch::Move WheelSearch::CheapestExchange(NumberMask target) {
  // A line that meets the target in t - 1 numbers covers it when it gives one of its
  // other numbers for one of the target's. The cheapest such exchange that is not taboo
  // is taken, even when it uncovers more than it covers; among equal ones, any with the
  // same chance.
  Move best;
  int ties = 0;
  const auto uncovered = static_cast<std::int64_t>(uncovered_.size());
  Gains gains;
  work_ += lines_.size();
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const Line& line = lines_[k];
    if (Bits(line.numbers & target) != g_.t - 1) continue;
    work_ += kTicketSize;
    const NumberMask ins = target & ~line.numbers;
    CountGains(k, ins, gains);
    ForEachNumber(line.numbers & ~target, [&](int out) {
      const auto place = static_cast<std::size_t>(line.place[static_cast<std::size_t>(out)]);
      ForEachNumber(ins, [&](int in) {
        const auto i = static_cast<std::size_t>(in);
        const std::int64_t cost = line.lost[place] - line.kept[place][i] - gains[place][i];
        // A number that just left a line may not come back yet, unless that gives the
        // fewest uncovered targets seen.
        if (line.tabooUntil[i] > step_ &&
            uncovered + cost >= static_cast<std::int64_t>(fewestUncovered_)) {
          return;
        }
        if (best.out < 0 || cost < best.cost) {
          best = {k, out, in, cost};
          ties = 1;
        } else if (cost == best.cost && Below(static_cast<std::uint64_t>(++ties)) == 0) {
          best = {k, out, in, cost};
        }
      });
    });
  }
  return best;
}

WheelSearch::Move WheelSearch::RandomExchange(NumberMask target) {
  Move move;
  move.line = Below(lines_.size());
  const std::vector<int> outs = NumbersOf(lines_[move.line].numbers & ~target);
  const std::vector<int> ins = NumbersOf(target & ~lines_[move.line].numbers);
  move.out = outs[Below(outs.size())];
  move.in = ins[Below(ins.size())];
  return move;
}

void WheelSearch::Step() {
  ++step_;
  const NumberMask target = uncoveredSets_[Below(uncovered_.size())];
  Move move = CheapestExchange(target);
  // No line is that near, or every exchange is taboo: a random number of a random line
  // moves into the target.
  if (move.out < 0) move = RandomExchange(target);
  Exchange(move.line, move.out, move.in);
  lines_[move.line].tabooUntil[static_cast<std::size_t>(move.out)] =
      step_ + kTabooMoves + Below(kTabooMoves + 1);
  fewestUncovered_ = std::min<std::uint64_t>(fewestUncovered_, uncovered_.size());
}

void WheelSearch::Reduce(std::uint64_t work, std::uint64_t patience,
                         const std::function<bool(std::uint64_t)>& keepGoing) {
  assert(uncovered_.empty());
  DropRedundantLines();
  std::vector<NumberMask> best = Lines();
  if (work == 0 || lines_.size() <= 1) return;
  const std::uint64_t start = work_;
  RemoveWeakestLine();
  std::uint64_t sinceFewer = 0;
  for (std::uint64_t steps = 0; work_ - start < work && lines_.size() < best.size(); ++steps) {
    if (steps % 64 == 0 && !keepGoing(work_ - start)) break;
    const std::uint64_t fewest = fewestUncovered_;
    Step();
    if (uncovered_.empty()) {
      DropRedundantLines();
      best = Lines();
      sinceFewer = 0;
      if (lines_.size() == 1) break;
      RemoveWeakestLine();
    } else if (fewestUncovered_ < fewest) {
      sinceFewer = 0;
    } else if (++sinceFewer >= patience) {
      // No cover with one line fewer for that long: again from the best, without another
      // of its lines.
      Take(best);
      RemoveLine(Below(lines_.size()));
      sinceFewer = 0;
    }
  }
  if (Lines() != best) Take(best);
}

}  // namespace corvania
