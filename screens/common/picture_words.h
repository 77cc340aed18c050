// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of the words that tell a screen reader what a picture shows.

#include <QString>

#include <span>
#include <string>
#include <string_view>

namespace corvania::words {

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified();
}

// A text of a picture, which writes the names of what it counts with capitals ("3 Draws,
// 5 Plays"), told as a sentence: in lower case after its first letter.
inline QString Sentence(std::string_view text) {
  QString told = Text(text).toLower();
  if (!told.isEmpty()) told[0] = told[0].toUpper();
  return told;
}

// "bonus numbers included" or "bonus numbers excluded".
inline QString Bonus(int bonusMode) {
  return bonusMode == 7 ? QStringLiteral("bonus numbers included")
                        : QStringLiteral("bonus numbers excluded");
}

// "1 time", "5 times".
inline QString Times(int count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" time") : QStringLiteral(" times"));
}

// Every number 1..49 but `leftOut` with its value: "1: 25, 2: 30, …, 49: 28". `values`
// is indexed by the numbers.
template <typename Value>
QString NumberByNumber(std::span<const Value> values, int leftOut = 0) {
  QStringList parts;
  for (int n = 1; n <= 49; ++n) {
    if (n != leftOut) parts << QStringLiteral("%1: %2").arg(n).arg(values[n]);
  }
  return parts.join(QStringLiteral(", "));
}

// The numbers of a draw: "3, 12, 17, 25, 33, 41, bonus number 8"; the zeros of a draw
// whose numbers are not recorded, or of empty slots, are left out.
template <typename Record>
QString DrawNumbers(const Record& record) {
  QStringList main;
  for (std::size_t k = 0; k + 1 < record.size(); ++k) {
    if (record[k] != 0) main << QString::number(record[k]);
  }
  QString text =
      main.isEmpty() ? QStringLiteral("no main numbers") : main.join(QStringLiteral(", "));
  const int bonus = record[record.size() - 1];
  text += bonus != 0 ? QStringLiteral(", bonus number %1").arg(bonus)
                     : QStringLiteral(", no bonus number");
  return text;
}

}  // namespace corvania::words
