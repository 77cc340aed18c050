#!/usr/bin/env bash
# The real program as a user meets it: started on a virtual X display, driven with the
# mouse (and, inside an open menu, the arrow keys), looked at in screenshots of the whole
# display, and ended with "Exit Program".
#
#   main window -> "Frequency Analyses" -> "Past 6 Weeks" from the "Time Period" menu
#   -> check the frame and a bar -> "Exit" -> "Patterns" -> a click on the row of 30
#   -> check the yellow ticks of 30 -> "Exit" -> "Exit Program" -> exit status 0
#
#   tests/desktop_session_test.sh PROGRAM DRAWS_CSV
# Needs Xvfb (Debian xvfb), xdotool and ImageMagick's import and convert; without them it
# says so and is skipped (exit status 77).
set -uo pipefail

PROGRAM="$1"
DRAWS_CSV="$2"

for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (Debian packages xvfb, xdotool, imagemagick)"
    exit 77
  fi
done

WORK="$(mktemp -d)"
XVFB_PID=""
PROGRAM_PID=""
cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
die() {
  echo "FAIL: $*"
  [ -s "$WORK/program.log" ] && sed 's/^/  program: /' "$WORK/program.log"
  exit 1
}

# ---- A display and a fresh user of our own ----

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || die "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(cat "$WORK/display")"

mkdir -p "$WORK/runtime" "$WORK/data"
chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime" XDG_DATA_HOME="$WORK/data"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

"$PROGRAM" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!

# ---- Helpers ----

# The id of the visible window with exactly this title, waiting up to 10 s for it.
window_named() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Sets X, Y (the window's top-left corner on the display) and MENU_HEIGHT (the menu bar
# above the 640x440 client area) for a window id.
measure() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  X=$X Y=$Y
  MENU_HEIGHT=$((HEIGHT - 440))
  [ "$WIDTH" -eq 640 ] && [ "$MENU_HEIGHT" -gt 0 ] ||
    die "window $1 is ${WIDTH}x${HEIGHT}, not a menu bar over a 640x440 client area"
}

# Clicks at client coordinates of the window measured last.
click() {
  xdotool mousemove --sync $((X + $1)) $((Y + MENU_HEIGHT + $2)) click 1
  sleep 0.3
}

# Clicks the middle of a push button given by its client rectangle.
click_button() { click $(($1 + $3 / 2)) $(($2 + $4 / 2)); }

SHOT=""
screenshot() {
  SHOT="$WORK/$1.png"
  sleep 0.5  # let the window finish painting
  import -window root "$SHOT" || die "import could not take a screenshot"
  # To look at them: CORVANIA_SESSION_SHOTS=/some/folder ctest -R desktop_session
  if [ -n "${CORVANIA_SESSION_SHOTS:-}" ]; then
    mkdir -p "$CORVANIA_SESSION_SHOTS" && cp "$SHOT" "$CORVANIA_SESSION_SHOTS/"
  fi
}

# The colour of a client pixel in the last screenshot, as RRGGBB.
pixel() {
  convert "$SHOT" -crop "1x1+$((X + $1))+$((Y + MENU_HEIGHT + $2))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}

# Whether a client rectangle of the last screenshot holds a pixel of that colour.
area_has() {  # X Y WIDTH HEIGHT RRGGBB
  convert "$SHOT" -crop "$3x$4+$((X + $1))+$((Y + MENU_HEIGHT + $2))" -depth 8 txt:- |
    tr a-f A-F | grep "#$5" >/dev/null
}

expect_pixel() {  # X Y RRGGBB WHAT
  local got
  got="$(pixel "$1" "$2")"
  [ "$got" = "$3" ] || fail "$4: pixel ($1,$2) is #$got, expected #$3"
}

RED=FF0000 DARK_GREEN=007F00 PURPLE=7F007F YELLOW=FFFF00 LIGHT_GREY=C0C0C0

# ---- Main window ----

MAIN="$(window_named "Corvania Lottery Analyzer")" || die "the main window did not appear"
measure "$MAIN"
click_button 10 260 229 35  # "Frequency Analyses"

# ---- Frequency Analyzer, past 6 weeks ----

SCREEN="$(window_named "Frequency Analyzer")" || die "\"Frequency Analyses\" opened no screen"
measure "$SCREEN"
# "Time Period" is the first popup of the menu bar; its fifth item is "Past 6 Weeks".
xdotool mousemove --sync $((X + 30)) $((Y + MENU_HEIGHT / 2)) click 1
sleep 0.3
xdotool key --delay 50 Down Down Down Down Down Return
screenshot frequency

expect_pixel 1 1 "$RED" "the frame's corner"
expect_pixel 320 439 "$RED" "the frame's bottom"
expect_pixel 40 200 "$DARK_GREEN" "the value axis"
expect_pixel 300 357 "$DARK_GREEN" "the base line"

# The counts of the last 12 draws with their bonus numbers, as the chart counts them: the
# bar of the first most frequent number reaches (hi - lo) * scale above the base.
read -r TOP_N TOP_H LO_N SCALE < <(tail -n 12 "$DRAWS_CSV" | awk -F, '
  { for (k = 3; k <= 9; ++k) count[$k]++ }
  END {
    hi = 1; lo = 32000
    for (n = 1; n <= 49; ++n) {
      if (count[n] > hi) { hi = count[n]; top = n }
      if (count[n] < lo) { lo = count[n]; low = n }
    }
    scale = int(331 / (hi - lo)); if (scale == 0) scale = 1
    print top, (hi - lo) * scale, low, scale
  }')
BAR_X=$((12 * TOP_N + 39))
expect_pixel "$BAR_X" $((355 - TOP_H + 3)) "$PURPLE" "the top of the bar of $TOP_N"
expect_pixel "$BAR_X" 300 "$PURPLE" "the bar of $TOP_N"
expect_pixel "$BAR_X" $((355 - TOP_H - 4)) "$LIGHT_GREY" "above the bar of $TOP_N"
expect_pixel $((12 * LO_N + 39)) $((355 - SCALE / 2)) "$LIGHT_GREY" "the empty bar of $LO_N"

click_button 507 395 125 40  # "Exit"

# ---- Patterns ----

MAIN="$(window_named "Corvania Lottery Analyzer")" || die "Exit did not return to the main window"
measure "$MAIN"
screenshot main-again
[ "$(pixel 1 1)" != "$RED" ] || fail "the Frequency Analyzer is still shown after Exit"
click_button 399 260 229 35  # "Patterns"

SCREEN="$(window_named "Patterns")" || die "\"Patterns\" opened no screen"
measure "$SCREEN"
NUMBER=30
click 300 $((7 * NUMBER + 20))  # on the row of 30
screenshot patterns

expect_pixel 1 1 "7F00FF" "the frame's corner"
# Column i shows WorkTable row i, the draw 208 - i before the newest: a yellow tick in the
# row of 30 where that draw holds 30, none where it does not.
yellow=0
while read -r column holds; do
  x=$((3 * column + 5))
  y=$((7 * NUMBER + 20))
  if [ "$holds" = 1 ]; then
    expect_pixel "$x" "$y" "$YELLOW" "the tick of 30 in column $column"
    yellow=$((yellow + 1))
  else
    expect_pixel "$x" "$y" "$LIGHT_GREY" "no tick of 30 in column $column"
  fi
done < <(tail -n 208 "$DRAWS_CSV" | awk -F, -v n="$NUMBER" '
  { holds = 0; for (k = 3; k <= 9; ++k) if ($k == n) holds = 1; print NR, holds }')
[ "$yellow" -gt 0 ] || fail "30 was never drawn in the last 208 draws: choose another number"
area_has 604 5 24 14 "$YELLOW" || fail "no indicated number in yellow at (604,5)"

click_button 453 395 179 40  # "Exit"

# ---- Exit Program ----

MAIN="$(window_named "Corvania Lottery Analyzer")" || die "Exit did not return to the main window"
measure "$MAIN"
click_button 259 260 120 70  # "Exit Program"

status=""
for _ in $(seq 100); do
  if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
    wait "$PROGRAM_PID"
    status=$?
    break
  fi
  sleep 0.1
done
PROGRAM_PID_DONE="$PROGRAM_PID"
PROGRAM_PID=""
if [ -z "$status" ]; then
  PROGRAM_PID="$PROGRAM_PID_DONE"
  fail "the program is still running 10 s after \"Exit Program\""
elif [ "$status" -ne 0 ]; then
  fail "the program ended with status $status"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  sed 's/^/  program: /' "$WORK/program.log"
  exit 1
fi
echo "the program was driven through its screens on $DISPLAY and ended with status 0"
