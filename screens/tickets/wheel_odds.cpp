// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/wheel_odds.h"

#include <bit>
#include <cmath>
#include <vector>

#include "screens/tickets/wheel_bounds.h"

namespace corvania {
namespace {

constexpr std::uint64_t kBonusCases = 43;

// The walk through the sets of the lines' numbers. Each line's count of numbers matched
// is kept bit-sliced: plane p holds bit p of every line's count, as bits over the lines,
// so one number is added to all lines at once with a carry through the three planes.
class Walk {
 public:
  Walk(std::span<const NumberMask> lines, WorkProgress* progress)
      : lines_(lines.begin(), lines.end()),
        numbers_(NumbersOf(NumbersUsed(lines))),
        words_((lines.size() + 63) / 64),
        progress_(progress) {
    holding_.assign(numbers_.size() * words_, 0);
    for (std::size_t n = 0; n < numbers_.size(); ++n) {
      for (std::size_t l = 0; l < lines.size(); ++l) {
        if (Holds(lines[l], numbers_[n]))
          holding_[n * words_ + l / 64] |= std::uint64_t{1} << (l % 64);
      }
    }
    planes_.assign(static_cast<std::size_t>(kTicketSize + 1) * 3 * words_, 0);
    const int v = static_cast<int>(numbers_.size());
    for (int j = 0; j <= kTicketSize; ++j) weight_[j] = Binomial(49 - v, kTicketSize - j);
    // The sets of up to six of the v numbers, for the progress.
    for (int j = 0; j <= kTicketSize; ++j) total_ += Binomial(v, j);
    odds_.lines = static_cast<int>(lines.size());
  }

  WheelOdds Run() {
    Tally(0, 0);
    Descend(0, 0, 0);
    return odds_;
  }

 private:
  std::uint64_t* Plane(int depth, int p) {
    return planes_.data() + static_cast<std::size_t>(depth * 3 + p) * words_;
  }

  // Adds the draws that hold exactly `chosen` of the lines' numbers (depth of them).
  void Tally(int depth, NumberMask chosen) {
    const std::uint64_t* c0 = Plane(depth, 0);
    const std::uint64_t* c1 = Plane(depth, 1);
    const std::uint64_t* c2 = Plane(depth, 2);
    std::uint64_t three = 0, four = 0, five = 0, six = 0;
    NumberMask missing = 0;  // the sixth numbers of the lines with five matched
    for (std::size_t w = 0; w < words_; ++w) {
      three += static_cast<std::uint64_t>(std::popcount(c0[w] & c1[w] & ~c2[w]));
      four += static_cast<std::uint64_t>(std::popcount(~c0[w] & ~c1[w] & c2[w]));
      six += static_cast<std::uint64_t>(std::popcount(~c0[w] & c1[w] & c2[w]));
      for (std::uint64_t bits = c0[w] & ~c1[w] & c2[w]; bits != 0; bits &= bits - 1) {
        ++five;
        missing |= lines_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))] & ~chosen;
      }
    }
    const std::uint64_t draws = weight_[depth];
    const std::uint64_t all = draws * kBonusCases;
    const auto distinct = static_cast<std::uint64_t>(std::popcount(missing));
    auto& with = odds_.drawsWithClass;
    auto& count = odds_.linesInClass;
    if (six > 0) with[IndexOf(MatchClass::Six)] += all;
    // The bonus is the sixth number of a line with five for `distinct` of its 43 values;
    // a plain five is left unless every such line waits for the bonus drawn.
    with[IndexOf(MatchClass::FivePlusBonus)] += draws * distinct;
    with[IndexOf(MatchClass::Five)] += draws * (distinct == 0   ? 0
                                                : distinct == 1 ? kBonusCases - 1
                                                                : kBonusCases);
    if (four > 0) with[IndexOf(MatchClass::Four)] += all;
    if (three > 0) with[IndexOf(MatchClass::Three)] += all;
    if (three + four + five + six == 0) odds_.drawsWithoutPrize += all;
    count[IndexOf(MatchClass::Six)] += all * six;
    count[IndexOf(MatchClass::FivePlusBonus)] += draws * five;
    count[IndexOf(MatchClass::Five)] += draws * five * (kBonusCases - 1);
    count[IndexOf(MatchClass::Four)] += all * four;
    count[IndexOf(MatchClass::Three)] += all * three;
  }

  bool Stopped() {
    if (progress_ == nullptr || ++nodes_ % 8192 != 1) return odds_.cancelled;
    if (progress_->Cancelled()) odds_.cancelled = true;
    progress_->Report(static_cast<int>(nodes_ * 1000 / std::max<std::uint64_t>(total_, 1)));
    return odds_.cancelled;
  }

  void Descend(int depth, std::size_t from, NumberMask chosen) {
    for (std::size_t i = from; i < numbers_.size(); ++i) {
      if (Stopped()) return;
      const std::uint64_t* holding = holding_.data() + i * words_;
      std::uint64_t* next[3] = {Plane(depth + 1, 0), Plane(depth + 1, 1), Plane(depth + 1, 2)};
      for (int p = 0; p < 3; ++p) {
        const std::uint64_t* now = Plane(depth, p);
        for (std::size_t w = 0; w < words_; ++w) next[p][w] = now[w];
      }
      for (std::size_t w = 0; w < words_; ++w) {
        std::uint64_t carry = holding[w];
        for (int p = 0; p < 3 && carry != 0; ++p) {
          const std::uint64_t bit = next[p][w];
          next[p][w] = bit ^ carry;
          carry &= bit;
        }
      }
      const NumberMask set = chosen | BitOf(numbers_[i]);
      Tally(depth + 1, set);
      if (depth + 1 < kTicketSize) Descend(depth + 1, i + 1, set);
    }
  }

  std::vector<NumberMask> lines_;
  std::vector<int> numbers_;
  std::size_t words_;
  WorkProgress* progress_;
  std::vector<std::uint64_t> holding_;
  std::vector<std::uint64_t> planes_;
  std::array<std::uint64_t, kTicketSize + 1> weight_{};
  std::uint64_t total_ = 0;
  std::uint64_t nodes_ = 0;
  WheelOdds odds_;
};

double PrizeProbability() {
  double p = 0;
  for (const MatchClass c : kPrizeClasses) p += ClassProbability(c);
  return p;
}

// 1 - (1 - p)^n without the loss of digits of a small p.
double AtLeastOneOf(int n, double p) { return -std::expm1(n * std::log1p(-p)); }

}  // namespace

double WheelOdds::ExpectedPrizeLines() const {
  double sum = 0;
  for (const MatchClass c : kPrizeClasses) sum += ExpectedLines(c);
  return sum;
}

WheelOdds ExactWheelOdds(std::span<const NumberMask> lines, WorkProgress* progress) {
  return Walk(lines, progress).Run();
}

double RandomLinesOdds::ExpectedPrizeLines() const {
  double sum = 0;
  for (const MatchClass c : kPrizeClasses) sum += expected[IndexOf(c)];
  return sum;
}

RandomLinesOdds RandomOdds(int lines) {
  RandomLinesOdds odds;
  odds.lines = lines;
  for (const MatchClass c : kPrizeClasses) {
    odds.atLeastOne[IndexOf(c)] = AtLeastOneOf(lines, ClassProbability(c));
    odds.expected[IndexOf(c)] = lines * ClassProbability(c);
  }
  odds.noPrize = 1 - AtLeastOneOf(lines, PrizeProbability());
  return odds;
}

std::string ComparisonText(const WheelOdds& wheel, const RandomLinesOdds& random) {
  std::string text =
      "Matched\tWheel: at least one\tWheel: lines expected\tRandom: at least one\tRandom: "
      "lines expected\n";
  const auto row = [&text](std::string_view name, double a, double b, double c, double d) {
    text += name;
    for (const double value : {a, b, c, d}) {
      text += '\t';
      text += FixedText(value, 2, 3);
    }
    text += '\n';
  };
  for (const MatchClass c : kPrizeClasses) {
    row(MatchClassName(c), wheel.AtLeastOne(c), wheel.ExpectedLines(c),
        random.atLeastOne[IndexOf(c)], random.expected[IndexOf(c)]);
  }
  row("Any prize", 1 - wheel.NoPrize(), wheel.ExpectedPrizeLines(), 1 - random.noPrize,
      random.ExpectedPrizeLines());
  text += "No prize\t" + FixedText(wheel.NoPrize(), 2, 3) + "\t\t" +
          FixedText(random.noPrize, 2, 3) + "\t\n";
  return text;
}

}  // namespace corvania
