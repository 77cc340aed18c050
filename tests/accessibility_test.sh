#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader meets it: started on a virtual X display with a private
# D-Bus session bus and the accessibility bus it starts, read and driven over AT-SPI by
# tests/accessibility_probe.py.
#
#   tests/accessibility_test.sh PROGRAM DRAWS_CSV
# Needs Xvfb, xprop, dbus-run-session, at-spi2-core and Python's AT-SPI bindings (Debian xvfb,
# dbus-daemon, at-spi2-core, python3-gi, gir1.2-atspi-2.0); without them it is skipped
# (exit status 77).
set -uo pipefail
# shellcheck source=free_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/free_display.sh"

PROGRAM="$1"
DRAWS_CSV="$2"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PYTHON=/usr/bin/python3  # the system's, which has the bindings Debian installs

for tool in Xvfb xprop dbus-run-session dbus-update-activation-environment "$PYTHON"; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIPPED: at-spi2-core is not installed"; exit 77; }
"$PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "SKIPPED: python3-gi or gir1.2-atspi-2.0 is not installed"; exit 77; }

if [ -z "${CORVANIA_SESSION_BUS:-}" ]; then
  CORVANIA_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

WORK="$(mktemp -d)"
XVFB_PID="" PROGRAM_PID="" PROBE_PID=""
cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
  [ -n "$PROBE_PID" ] && kill "$PROBE_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb "$WORK" -screen 0 1024x768x24 -nolisten tcp || { echo "FAIL: Xvfb did not start"; exit 1; }

own_user "$WORK"
# Qt speaks AT-SPI once the desktop says an assistive tool is on; here the test says so.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The probe listens first, as a screen reader runs before the programs it reads.
timeout 60 "$PYTHON" "$HERE/accessibility_probe.py" "$DRAWS_CSV" "$WORK/probe-ready" &
PROBE_PID=$!
for _ in $(seq 300); do
  [ -e "$WORK/probe-ready" ] && break
  kill -0 "$PROBE_PID" 2>/dev/null || break
  sleep 0.1
done
"$PROGRAM" >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!

if ! wait "$PROBE_PID"; then
  sed 's/^/  program: /' "$WORK/program.log"
  exit 1
fi
