#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (build-bench/), runs them pinned to one core with
# repetitions, and measures the peak resident memory of a run that opens every screen.
#
#   bench/run.sh [BENCHMARK OPTIONS]     e.g. bench/run.sh --benchmark_filter=Paint
#
# The console shows the aggregates of each benchmark (the median is the figure to
# compare); every repetition is kept as JSON in build-bench/bench-results.json. The
# repetitions of all benchmarks run interleaved in random order, so that a slow spell of
# a shared machine spreads over all of them instead of spoiling one.
# CORVANIA_BENCH_REPETITIONS (default 10) and CORVANIA_BENCH_CORE (default the last core)
# change the repetitions and the core.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
repetitions="${CORVANIA_BENCH_REPETITIONS:-10}"

configure=(cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANIA_BUILD_BENCH=ON)
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null 2>&1; then
  configure+=(-G Ninja)
fi
"${configure[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target corvania-bench corvania-startup-probe corvania-script corvania corvania-png-floor

pin=()
if command -v taskset >/dev/null 2>&1; then
  core="${CORVANIA_BENCH_CORE:-$(($(nproc) - 1))}"
  pin=(taskset -c "$core")
  echo "Pinned to core $core of $(nproc)."
else
  echo "taskset not found: the benchmarks run unpinned on $(nproc) cores."
fi

export QT_QPA_PLATFORM=offscreen
"${pin[@]}" "$build/bench/corvania-bench" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_min_time=0.2 \
  --benchmark_display_aggregates_only=true \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$build/bench-results.json" --benchmark_out_format=json \
  "$@" | tee "$build/bench-console.txt"
echo
echo "Medians ($(nproc) cores; every repetition in $build/bench-results.json):"
grep -E '^[A-Za-z]+/.*_median ' "$build/bench-console.txt" | sort || true

# Peak resident memory of the program after opening every screen once, in a user data
# folder of its own.
if [[ ! -x /usr/bin/time ]]; then
  echo "/usr/bin/time not found (Debian: apt-get install time): no memory figure."
  exit 0
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/run"
chmod 700 "$scratch/run"
XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" \
  "${pin[@]}" /usr/bin/time -v "$build/corvania-script" "$root/bench/open_every_screen.txt" \
  >"$scratch/script.out" 2>"$scratch/time.txt"
peak_kb="$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$scratch/time.txt")"
screens="$(grep -cv '^WindowState=' "$scratch/script.out" || true)"
echo "Peak resident memory after opening every screen ($screens screens): ${peak_kb} kB" \
  "($((peak_kb / 1024)) MiB)"
