#include "history/navigation.h"

#include <algorithm>

#include "history/calendar.h"

namespace corvania {
namespace {

// Screens 5 and 8: DrawCursor moves within 0..CursorLimit-1.
bool MoveCursor(CalendarState& c, int control) {
  const int last = c.CursorLimit - 1;
  int cursor = c.DrawCursor;
  auto back = [&](int n) { cursor = cursor >= n ? cursor - n : 0; };
  auto ahead = [&](int n) { cursor = cursor < last - n + 1 ? cursor + n : last; };
  switch (control) {
    case 1021:
      if (cursor > 0) --cursor;
      break;
    case 1022:
      if (cursor < last) ++cursor;
      break;
    case 1023: back(8); break;
    case 1024: ahead(8); break;
    case 1025: cursor = 0; break;
    case 1026: cursor = last; break;
    case 301: back(100); break;
    case 302: back(200); break;
    case 303: back(500); break;
    case 304: back(1000); break;
    case 401: ahead(100); break;
    case 402: ahead(200); break;
    case 403: ahead(500); break;
    case 404: ahead(1000); break;
    default: return false;
  }
  c.DrawCursor = static_cast<short>(std::max(cursor, 0));
  return true;
}

// Screen 7: EntryRow (1..209) and DrawCursor move together.
bool MoveEntry(CalendarState& c, int control) {
  int row = c.EntryRow;
  switch (control) {
    case 1021:
      if (row > 1) --row;
      break;
    case 1022:
      if (row < 209) ++row;
      break;
    case 1023: row = row > 8 ? row - 8 : 1; break;
    case 1024: row = row < 202 ? row + 8 : 209; break;
    case 1026: row = 208; break;
    default: return false;
  }
  c.EntryRow = static_cast<short>(row);
  c.DrawCursor = static_cast<short>(c.EntryTotal - 209 + row);
  return true;
}

}  // namespace

bool NavigateCalendar(CalendarState& calendar, int windowState, int control) {
  switch (windowState) {
    case 5:
    case 8: return MoveCursor(calendar, control);
    case 7: return MoveEntry(calendar, control);
    default: return false;
  }
}

}  // namespace corvania
