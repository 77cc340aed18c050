#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks what lands there: the program,
# its desktop entry, its icons in the hicolor theme and its AppStream metainfo, each at
# its place under the prefix, consistent with each other, and accepted by
# desktop-file-validate and appstreamcli when those are installed.
#   tests/install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -uo pipefail

BUILD="$1"
SOURCE="$2"
APP_ID="$3"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The width and height of a PNG, from its IHDR chunk.
png_size() {
  local bytes
  bytes=($(od -An -tu1 -j16 -N8 "$1"))
  [ ${#bytes[@]} -eq 8 ] || return 1
  echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

if ! cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1; then
  cat "$WORK/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# Every installed file lies under the prefix: the destinations are relative.
while read -r installed; do
  case "$installed" in
    "$PREFIX"/*) ;;
    *) fail "installed outside the prefix: $installed" ;;
  esac
done <"$BUILD/install_manifest.txt"

DESKTOP="$PREFIX/share/applications/$APP_ID.desktop"
METAINFO="$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
ICONS="$PREFIX/share/icons/hicolor"

[ -x "$PREFIX/bin/corvania" ] || fail "bin/corvania is missing or not executable"
for file in "$DESKTOP" "$METAINFO" "$ICONS/scalable/apps/$APP_ID.svg" "$PREFIX/share/doc/corvania/README.md"; do
  [ -s "$file" ] || fail "missing: ${file#"$PREFIX"/}"
done

for size in 32x32 48x48; do
  icon="$ICONS/$size/apps/$APP_ID.png"
  if [ ! -s "$icon" ]; then
    fail "missing: ${icon#"$PREFIX"/}"
  elif [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    fail "${icon#"$PREFIX"/} is not a PNG"
  elif [ "$(png_size "$icon")" != "$size" ]; then
    fail "${icon#"$PREFIX"/} is $(png_size "$icon"), expected $size"
  fi
done
grep -q '<svg[^>]*viewBox="0 0 32 32"' "$ICONS/scalable/apps/$APP_ID.svg" ||
  fail "the scalable icon has no 32x32 view box"

# The desktop entry starts the installed program by name and shows the installed icon;
# the metainfo names the desktop entry and the program.
desktop_key() { sed -n "s/^$1=//p" "$DESKTOP"; }
[ "$(desktop_key Exec)" = corvania ] || fail "Exec is '$(desktop_key Exec)', expected corvania"
[ "$(desktop_key Icon)" = "$APP_ID" ] || fail "Icon is '$(desktop_key Icon)', expected $APP_ID"
[ "$(desktop_key Name)" = "Corvania Lottery Analyzer" ] || fail "Name is '$(desktop_key Name)'"
grep -q "<id>$APP_ID</id>" "$METAINFO" || fail "the metainfo's id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$METAINFO" ||
  fail "the metainfo does not launch $APP_ID.desktop"
grep -q '<binary>corvania</binary>' "$METAINFO" || fail "the metainfo does not provide corvania"
version="$(sed -n 's/^project(corvania VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")"
grep -q "<release version=\"$version\"" "$METAINFO" || fail "the metainfo has no release $version"

# The icons kept in the tree are those tools/make_icons.py makes from kr.xpm now.
if command -v python3 >/dev/null; then
  python3 "$SOURCE/tools/make_icons.py" "$WORK/icons" || fail "tools/make_icons.py failed"
  for icon in "32x32/$APP_ID.png" "48x48/$APP_ID.png" "scalable/$APP_ID.svg"; do
    cmp -s "$WORK/icons/$icon" "$SOURCE/resources/desktop/icons/$icon" ||
      fail "resources/desktop/icons/$icon is out of date: run tools/make_icons.py"
  done
else
  echo "SKIPPED: the icons' freshness check (python3 is not installed)"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects the desktop entry"
else
  echo "SKIPPED: desktop-file-validate (Debian package desktop-file-utils) is not installed"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$METAINFO" || fail "appstreamcli rejects the metainfo"
else
  echo "SKIPPED: appstreamcli validate (Debian package appstream) is not installed"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed and checked: $(wc -l <"$BUILD/install_manifest.txt") files under a temporary prefix"
