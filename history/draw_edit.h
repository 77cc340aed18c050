// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storing an entered or corrected draw in the history: a correction of one of the newest
// 208 draws replaces it in WorkTable, DrawArchive and DrawRing; the next draw is appended
// as the new newest draw. Also the rules of a history saved by the program.

#include <string_view>
#include <variant>
#include <vector>

#include "history/draw_store.h"

namespace corvania {

enum class StoreResult {
  Stored,
  NotACompleteDraw,  // the record is no complete draw (six main numbers and a bonus)
  NoSuchRow,         // the row is not 1..209
  HistoryFull,       // the history already holds kMaxTotalDraws draws
};

// The draw number that WorkTable row `row` (1..209) stands for; row 209 is the next draw,
// number TotalDraws.
int DrawNumberOfRow(const DrawHistory& history, int row);

// Replaces the draw of WorkTable row `row` (1..208) by `record` in all three tables.
StoreResult ReplaceDraw(DrawHistory& history, int row, const DrawRecord& record);

// Appends `record` as the new newest draw: the ring advances by one record (after 208
// comes 1, and WrapCount grows), replacing the oldest of its 208 draws; TotalDraws grows by
// one and WorkTable is rebuilt, with row 209 zero again for the draw after it.
StoreResult AppendDraw(DrawHistory& history, const DrawRecord& record);

// ReplaceDraw for rows 1..208, AppendDraw for row 209. The history is unchanged unless the
// result is Stored.
StoreResult StoreDraw(DrawHistory& history, int row, const DrawRecord& record);

// A saved history starts from the built-in one and only grows, and it stores complete
// draws only; so besides the rules of draws.csv it holds at least the built-in history's
// number of draws, and none of its newest 208 draws is without numbers.
inline constexpr int kMinSavedDraws = 823;
std::variant<std::vector<DrawRecord>, CsvError> ParseSavedDrawsCsv(std::string_view text);

}  // namespace corvania
