# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that start their own Xvfb. Xvfb's -displayfd alone takes the lowest
# free number, so two tests run side by side could both aim at :0 while one of them is
# still shutting down, and the server going away removes the socket of the one coming up.
# A random number far above the usual ones keeps the tests' displays apart.
free_display() {
  local n
  for _ in $(seq 50); do
    n=$((RANDOM % 30000 + 1000))
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      echo ":$n"
      return 0
    fi
  done
  echo ":$((RANDOM % 30000 + 1000))"
}
