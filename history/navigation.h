#pragma once
// Moving the selected draw of the select-date screens.

namespace corvania {

struct CalendarState;

// Applies a navigation control (buttons 1021..1026, commands 301..304 and 401..404) to the
// calendar of select-date screen `windowState` (5, 7 or 8). Controls that do not belong to
// the screen change nothing. Returns whether the control is a navigation control of that
// screen (the caller then redraws the calendar).
bool NavigateCalendar(CalendarState& calendar, int windowState, int control);

}  // namespace corvania
