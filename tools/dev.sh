#!/usr/bin/env bash
# Set-up, build, run and test of the Corvania Lottery Analyzer on Debian.
#   tools/dev.sh run     install what is missing, build into build/, start the program
#   tools/dev.sh test    install what is missing, build, run every test
#   tools/dev.sh build   install what is missing and build
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${CORVANIA_BUILD_DIR:-$ROOT/build}"
JOBS="${CORVANIA_JOBS:-$(nproc)}"

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra
)

install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

build() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" -j "$JOBS"
}

run_tests() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
}

case "${1:-}" in
  run)
    install_missing
    build
    exec "$BUILD/corvania"
    ;;
  test)
    install_missing
    build
    run_tests
    ;;
  build)
    install_missing
    build
    ;;
  *)
    echo "usage: tools/dev.sh run|test|build" >&2
    exit 2
    ;;
esac
