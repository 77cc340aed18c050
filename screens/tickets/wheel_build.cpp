// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/wheel_build.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "screens/tickets/wheel_bounds.h"
#include "screens/tickets/wheel_designs.h"
#include "screens/tickets/wheel_search.h"

namespace corvania {
namespace {

// The work of one build, in targets looked at: about a second on a current machine.
constexpr std::uint64_t kBuildWork = 60'000'000;
// The most work a greedy cover of one part may take (as GreedyWork estimates it), and all
// of them together while the plan is made.
constexpr std::uint64_t kGreedyWork = 100'000'000;
constexpr std::uint64_t kPlanWork = 200'000'000;
// The exchanges after which a local search without fewer uncovered targets starts again.
constexpr std::uint64_t kPatience = 20'000;

constexpr const char* kCountWords[] = {"", "one", "two", "three", "four", "five", "six"};

// A part of the pool: the numbers 0..size-1 with the guarantee "t if m".
using Key = std::pair<int, int>;  // size, m

enum class Way { OneLine, Steiner, Weaker, Split, Direct, EveryLine };

struct Choice {
  Way way = Way::OneLine;
  std::size_t lines = 0;
  Key first{}, second{};  // Split: the parts; Weaker: the wheel used
};

std::uint64_t Seed(int size, Guarantee g) {
  return 0x9E37'79B9'7F4A'7C15ULL * static_cast<std::uint64_t>(size * 64 + g.t * 8 + g.m) +
         19870501ULL;
}

// The lower bound of a part; a part of fewer than six numbers needs one line.
std::uint64_t PartBound(int size, Guarantee g) {
  return size <= kTicketSize ? 1 : WheelLowerBound(size, g).lines;
}

// A rough upper estimate of the work of a greedy cover.
std::uint64_t GreedyWork(int size, Guarantee g) {
  const std::uint64_t lines = 2 * PartBound(size, g);
  return lines * 2 * static_cast<std::uint64_t>(kTicketSize - g.t) *
         static_cast<std::uint64_t>(size) * Binomial(kTicketSize - 1, g.t - 1) *
         Binomial(size - kTicketSize - 1, g.m - g.t);
}

class Planner {
 public:
  Planner(int t, WorkProgress* progress) : t_(t), progress_(progress) {}

  const Choice& Solve(Key key);
  std::vector<NumberMask> Lines(Key key);
  std::string How(Key key);
  // The parts of the plan of `key` found by the direct search; `key` itself among them
  // when it can be searched directly and `orSearchable`.
  std::vector<Key> SearchedParts(Key key, bool orSearchable);
  // Spends `work` on taking lines away from the directly searched part `key`, reporting
  // progress from `doneBefore` to `doneBefore + share` thousandths.
  void Refine(Key key, std::uint64_t work, int doneBefore, int share);
  // Forgets the choices, keeps the parts searched, so that Solve weighs them anew.
  void Replan() { choices_.clear(); }
  bool Cancelled() const { return progress_ != nullptr && progress_->Cancelled(); }

 private:
  Guarantee G(Key key) const { return {t_, key.second}; }
  // Whether the part can be searched directly: it fits, and its greedy cover fits in
  // the work left for the plan (a part searched already always can).
  bool Searchable(Key key) const {
    if (searched_.contains(key)) return true;
    return t_ < kTicketSize && key.first > kTicketSize + key.second - t_ &&
           DirectSearchFits(key.first, G(key)) && GreedyWork(key.first, G(key)) <= kGreedyWork &&
           GreedyWork(key.first, G(key)) <= greedyWorkLeft_;
  }
  // The splits of a part into two, each with the lower bound of its two parts' lines,
  // the smallest bound first.
  std::vector<std::tuple<std::uint64_t, Key, Key>> Splits(Key key) const;
  const std::vector<NumberMask>& Searched(Key key);
  void Consider(Choice& best, Choice candidate) {
    if (candidate.lines < best.lines) best = candidate;
  }

  int t_;
  WorkProgress* progress_;
  std::map<Key, Choice> choices_;
  std::map<Key, std::vector<NumberMask>> searched_;
  std::uint64_t greedyWorkLeft_ = kPlanWork;
};

std::vector<std::tuple<std::uint64_t, Key, Key>> Planner::Splits(Key key) const {
  const auto [size, m] = key;
  std::vector<std::tuple<std::uint64_t, Key, Key>> splits;
  for (int m1 = t_; m1 < m; ++m1) {
    for (int m2 = m1; m2 < m && m1 + m2 <= m + 1; ++m2) {
      for (int a1 = m1; a1 + m2 <= size; ++a1) {
        const int a2 = size - a1;
        if (m1 == m2 && a1 > a2) break;  // the same split the other way round
        const Key first{a1, m1};
        const Key second{a2, m2};
        splits.emplace_back(PartBound(a1, G(first)) + PartBound(a2, G(second)), first, second);
      }
    }
  }
  std::ranges::stable_sort(splits, {}, [](const auto& split) { return std::get<0>(split); });
  return splits;
}

const std::vector<NumberMask>& Planner::Searched(Key key) {
  auto found = searched_.find(key);
  if (found == searched_.end()) {
    greedyWorkLeft_ -= std::min(greedyWorkLeft_, GreedyWork(key.first, G(key)));
    WheelSearch search(key.first, G(key), Seed(key.first, G(key)));
    search.GreedyCover([this] { return !Cancelled(); });
    if (search.Uncovered() == 0) {
      search.Reduce(0, 1, [](std::uint64_t) { return true; });  // only lines no target needs go
    }
    found = searched_.emplace(key, search.Lines()).first;
  }
  return found->second;
}

const Choice& Planner::Solve(Key key) {
  if (const auto found = choices_.find(key); found != choices_.end()) return found->second;
  const auto [size, m] = key;
  const Guarantee g = G(key);
  Choice best{Way::OneLine, 1};
  if (t_ == kTicketSize && size > kTicketSize) {
    best = {Way::EveryLine, static_cast<std::size_t>(Binomial(size, kTicketSize))};
  } else if (size > kTicketSize + m - t_ && !Cancelled()) {
    best.lines = SIZE_MAX;
    if (const auto steiner = SteinerWheel(size, t_))
      Consider(best, {Way::Steiner, steiner->size()});
    if (m > t_) {
      const Key weaker{size, m - 1};
      Consider(best, {Way::Weaker, Solve(weaker).lines, weaker});
    }
    // Two parts: m1 of the drawn numbers in the first or m2 in the second; the splits
    // whose parts need fewest lines first, until none can do better.
    for (const auto& [bound, first, second] : Splits(key)) {
      if (bound >= best.lines) break;
      Consider(best, {Way::Split, Solve(first).lines + Solve(second).lines, first, second});
    }
    if (Searchable(key) && PartBound(size, g) < best.lines) {
      Consider(best, {Way::Direct, Searched(key).size()});
    }
    if (best.lines == SIZE_MAX) {
      // Nothing else fits (a pool too large for any search, which the caller refuses
      // first): every line of the pool.
      best = {Way::EveryLine, static_cast<std::size_t>(Binomial(size, kTicketSize))};
    }
  }
  return choices_.emplace(key, best).first->second;
}

std::vector<NumberMask> Planner::Lines(Key key) {
  const Choice& choice = Solve(key);
  const auto [size, m] = key;
  switch (choice.way) {
    case Way::OneLine: {
      NumberMask line = 0;
      for (int e = 0; e < std::min(size, kTicketSize); ++e) line |= BitOf(e);
      return {line};
    }
    case Way::Steiner: return *SteinerWheel(size, t_);
    case Way::Weaker: return Lines(choice.first);
    case Way::Direct: return Searched(key);
    case Way::EveryLine: {
      std::vector<NumberMask> lines;
      const NumberMask all = BitOf(size) - 1;
      for (NumberMask line = BitOf(kTicketSize) - 1; line <= all;) {
        lines.push_back(line);
        // The next set of six, by Gosper's rule.
        const NumberMask low = line & (~line + 1);
        const NumberMask ripple = line + low;
        line = (((ripple ^ line) >> 2) / low) | ripple;
      }
      return lines;
    }
    case Way::Split: {
      std::vector<NumberMask> lines = Lines(choice.first);
      for (const NumberMask line : Lines(choice.second))
        lines.push_back(line << choice.first.first);
      return lines;
    }
  }
  return {};
}

std::string LinesWord(std::size_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

std::string Planner::How(Key key) {
  const Choice& choice = Solve(key);
  const auto [size, m] = key;
  switch (choice.way) {
    case Way::OneLine: return "one line";
    case Way::Steiner:
      return "the Steiner system S(" + std::to_string(t_) + ",6," + std::to_string(size) +
             "): every " + kCountWords[t_] + " of the numbers in exactly one line";
    case Way::Weaker:
      return "a wheel for " + GuaranteeText(G(choice.first)) + ", " + How(choice.first);
    case Way::Direct: return "a greedy cover, then lines taken away while the guarantee held";
    case Way::EveryLine: return "every line of the pool";
    case Way::Split:
      return "two parts, " + std::to_string(choice.first.first) + " numbers with " +
             GuaranteeText(G(choice.first)) + " (" + LinesWord(Solve(choice.first).lines) +
             ") and " + std::to_string(choice.second.first) + " numbers with " +
             GuaranteeText(G(choice.second)) + " (" + LinesWord(Solve(choice.second).lines) +
             "): whichever " + kCountWords[m] + " are drawn, " +
             std::to_string(choice.first.second) + " fall in the first or " +
             std::to_string(choice.second.second) + " in the second";
  }
  return {};
}

std::vector<Key> Planner::SearchedParts(Key key, bool orSearchable) {
  std::vector<Key> parts;
  const Choice& choice = Solve(key);
  if (choice.way == Way::Direct || (orSearchable && Searchable(key))) parts.push_back(key);
  if (choice.way == Way::Weaker || choice.way == Way::Split) {
    for (const Key& part : SearchedParts(choice.first, false)) parts.push_back(part);
  }
  if (choice.way == Way::Split) {
    for (const Key& part : SearchedParts(choice.second, false)) parts.push_back(part);
  }
  std::ranges::sort(parts);
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

void Planner::Refine(Key key, std::uint64_t work, int doneBefore, int share) {
  const Guarantee g = G(key);
  const std::vector<NumberMask>& lines = Searched(key);
  if (lines.size() <= PartBound(key.first, g)) return;  // no wheel has fewer
  WheelSearch search(key.first, g, Seed(key.first, g) + 1);
  search.Take(lines);
  search.Reduce(work, kPatience, [&](std::uint64_t done) {
    if (progress_ == nullptr) return true;
    progress_->Report(doneBefore +
                      static_cast<int>(done * static_cast<std::uint64_t>(share) / work));
    return !progress_->Cancelled();
  });
  if (!Cancelled()) searched_[key] = search.Lines();
}

// Lines of fewer than six numbers (a part smaller than a line) take the pool's lowest
// numbers they lack; two lines that become the same are one.
std::vector<NumberMask> Completed(std::vector<NumberMask> lines, int poolSize) {
  for (NumberMask& line : lines) {
    for (int e = 0; e < poolSize && CountOf(line) < kTicketSize; ++e) line |= BitOf(e);
  }
  std::vector<NumberMask> unique;
  for (const NumberMask line : lines) {
    if (std::ranges::find(unique, line) == unique.end()) unique.push_back(line);
  }
  return unique;
}

// The lines of 0..v-1 on the pool's numbers: element i is the pool's i-th number.
std::vector<NumberMask> OnPool(const std::vector<NumberMask>& lines, NumberMask pool) {
  const std::vector<int> numbers = NumbersOf(pool);
  std::vector<NumberMask> mapped;
  mapped.reserve(lines.size());
  for (const NumberMask line : lines) {
    NumberMask onPool = 0;
    for (NumberMask rest = line; rest != 0; rest &= rest - 1) {
      onPool |= BitOf(numbers[static_cast<std::size_t>(std::countr_zero(rest))]);
    }
    mapped.push_back(onPool);
  }
  return mapped;
}

}  // namespace

BuiltWheel BuildWheel(NumberMask pool, Guarantee g, WorkProgress* progress) {
  const int v = CountOf(pool);
  assert(IsValid(g) && v >= kTicketSize && v <= kLargestPool && !Holds(pool, 0));
  Planner planner(g.t, progress);
  const Key whole{v, g.m};
  // The parts found by the search get the build's work, shared out evenly; none when the
  // plan has no more lines than any wheel needs.
  const bool fewest = planner.Solve(whole).lines <= PartBound(v, g);
  const std::vector<Key> parts = fewest ? std::vector<Key>{} : planner.SearchedParts(whole, true);
  const int share = 1000 / static_cast<int>(std::max<std::size_t>(parts.size(), 1));
  for (std::size_t k = 0; k < parts.size() && !planner.Cancelled(); ++k) {
    planner.Refine(parts[k], kBuildWork / parts.size(), static_cast<int>(k) * share, share);
  }
  BuiltWheel built;
  if (planner.Cancelled()) {
    built.cancelled = true;
    return built;
  }
  planner.Replan();
  built.lines = OnPool(Completed(planner.Lines(whole), v), pool);
  built.how = planner.How(whole);
  return built;
}

}  // namespace corvania
