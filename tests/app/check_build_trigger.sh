#!/usr/bin/env bash
# What makes prbw.sh set up and build again: an install, upgrade or removal
# of a package the set-up or the Windows build uses does; any other
# package's install does not. Works on a dpkg database of its own
# (DPKG_ADMINDIR), a cache and a build folder of its own, a small source
# tree, and a build_win that only counts its calls.
#   check_build_trigger.sh SOURCE_ROOT WORK_DIR
set -uo pipefail
root=$1 work=$2
fail() { echo "check_build_trigger: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

export DPKG_ADMINDIR=$work/dpkg PRBW_CACHE=$work/cache
info=$DPKG_ADMINDIR/info
mkdir -p "$info"
: >"$DPKG_ADMINDIR/status"
# Later than a stamp written just before.
later() { touch -d "@$(($(date +%s) + 5))" "$@"; }

# ---- set-up ----
# Set-up's check asks neither dpkg nor apt: here they only complain.
stubs=$work/stubs
mkdir -p "$stubs"
for c in dpkg dpkg-query apt-get; do
  printf '#!/bin/sh\necho "check_build_trigger: %s was called" >&2\nexit 3\n' "$c" >"$stubs/$c"
  chmod +x "$stubs/$c"
done
(
  PATH=$stubs:$PATH
  source "$root/tools/setup.sh" || exit 1
  declare -F setup_current >/dev/null || fail "tools/setup.sh, sourced, gives no setup_current"
  # dpkg's records of the packages, one multi-arch, and another package's.
  for p in "${PACKAGES[@]}"; do : >"$info/$p.list"; done
  mv "$info/libjpeg62-turbo-dev.list" "$info/libjpeg62-turbo-dev:amd64.list"
  : >"$info/cowsay.list"
  mkdir -p "$JPEG_PREFIX/lib" "$JPEG_PREFIX/include" "$JPEG_SOURCE"
  touch "$JPEG_PREFIX/lib/libjpeg.a" "$JPEG_PREFIX/include/jpeglib.h" "$JPEG_SOURCE/CMakeLists.txt"
  all_present || fail "the machine lacks a package's file: run tools/setup.sh"
  setup_current && fail "set-up counts as done without its stamp"
  # As a complete set-up leaves it.
  dpkg_lists lists "${PACKAGES[@]}"
  [ ${#lists[@]} = $((${#PACKAGES[@]} - 1)) ] ||
    fail "${#lists[@]} list files found for ${#PACKAGES[@]} package names (one twice)"
  printf '%s\n' "${lists[@]}" >"$STAMP_LISTS"
  printf '%s' "$WANT" >"$STAMP"
  setup_current || fail "set-up is not done after a complete run"
  later "$info/cowsay.list" "$DPKG_ADMINDIR/status"
  setup_current || fail "another package's install makes set-up ask dpkg again"
  later "$info/libjpeg62-turbo-dev:amd64.list"
  setup_current && fail "an upgrade of libjpeg62-turbo-dev leaves set-up as done"
  touch -d @1000 "$info/libjpeg62-turbo-dev:amd64.list"
  setup_current || fail "set-up is not done with its packages as they were"
  rm "$info/nasm.list"
  setup_current && fail "the removal of nasm leaves set-up as done"
  exit 0
) || exit 1

# ---- the Windows build ----
src=$work/src
mkdir -p "$src/rtl/sub" "$src/tests"
echo 'project(x)' >"$src/CMakeLists.txt"
echo 'int x;' >"$src/rtl/a.cpp"
echo 'int y;' >"$src/rtl/sub/.b.h"
echo 'int t;' >"$src/tests/t.cpp"
: >"$info/cowsay.list"
for p in g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev cmake make; do : >"$info/$p.list"; done
: >"$info/gcc-mingw-w64-base:amd64.list"
(
  ROOT=$src PRBW_BUILD=$work/build
  source "$root/tools/build.sh" || exit 1
  mkdir -p "$PRBW_JPEG/lib" "$BUILD_WIN"
  touch -d @1000 "$PRBW_JPEG/lib/libjpeg.a"
  builds=0
  build_win() {
    builds=$((builds + 1))
    touch "$BUILD_WIN/out.exe" "$BUILD_WIN/CMakeCache.txt" "$BUILD_WIN/.prbw-configured"
  }
  # A clock of its own: each change, and each build's end, a second later.
  clock=2000
  changed() { clock=$((clock + 1)); touch -d "@$clock" "$@"; }
  # With AHEAD set, the walk is started ahead (as prbw.sh does) and its
  # answer taken; it starts only where the other checks leave it to decide.
  step() {
    local before=$builds
    if [ -n "${AHEAD:-}" ]; then
      if build_win_check_ahead t "$BUILD_WIN/out.exe"; then
        [ -n "$_prbw_walk_pid" ] || fail "no walk was started ahead"
      else
        [ -z "$_prbw_walk_pid" ] || fail "a walk was started where the output is missing"
      fi
    fi
    build_win_if_changed t "$BUILD_WIN/out.exe" -- --target t || fail "build_win_if_changed failed"
    if [ $builds -gt $before ]; then
      changed "$BUILD_WIN/.prbw-built-t" "$BUILD_WIN/out.exe" "$BUILD_WIN/CMakeCache.txt" \
        "$BUILD_WIN/.prbw-configured"
      return 0
    fi
    return 1
  }
  touch -d @1000 "$info"/*.list "$DPKG_ADMINDIR/status" "$src/CMakeLists.txt" "$src/rtl/a.cpp" "$src/rtl" \
    "$src/rtl/sub/.b.h" "$src/rtl/sub" "$src/tests/t.cpp" "$src/tests"
  step || fail "the first run did not build"
  step && fail "a run with nothing changed built again"
  changed "$info/cowsay.list" "$DPKG_ADMINDIR/status"
  step && fail "another package's install made the next run build again"
  changed "$info/g++-mingw-w64-x86-64-posix.list" "$DPKG_ADMINDIR/status"
  step || fail "an upgrade of the cross compiler did not build again"
  step && fail "the run after the compiler's build built again"
  changed "$info/gcc-mingw-w64-base:amd64.list"
  step || fail "an upgrade of the compilers' base package did not build again"
  rm "$info/mingw-w64-x86-64-dev.list"
  step || fail "the removal of the mingw headers did not build again"
  step && fail "the run after the headers' removal built again"
  changed "$src/rtl/a.cpp"
  step || fail "an edited source did not build again"
  changed "$src/rtl/sub/.b.h"
  step || fail "an edited hidden file in a subfolder did not build again"
  changed "$src/tests/t.cpp"
  step && fail "an edited test made the next run build again"
  shopt -q globstar && fail "the walk left the shell's globstar on"
  AHEAD=1 step && fail "a run with nothing changed built again (walk ahead)"
  changed "$src/rtl/a.cpp"
  AHEAD=1 step || fail "an edited source did not build again (walk ahead)"
  changed "$src/tests/t.cpp"
  AHEAD=1 step && fail "an edited test made the next run build again (walk ahead)"
  changed "$src/rtl/sub/.b.h"
  AHEAD=1 step || fail "an edited hidden file in a subfolder did not build again (walk ahead)"
  # A walk ahead for other outputs is not taken as this one's answer (here
  # it answered before the edit).
  build_win_check_ahead t "$BUILD_WIN/CMakeCache.txt" || fail "no walk was started ahead for the cache"
  wait "$_prbw_walk_pid"
  changed "$src/rtl/a.cpp"
  step || fail "an edited source did not build again after a walk ahead for other outputs"
  rm "$BUILD_WIN/out.exe"
  AHEAD=1 step || fail "a missing output did not build again (walk ahead)"
  # Last: the folder takes the real time.
  rm "$src/rtl/sub/.b.h"
  step || fail "a removed source did not build again"
  changed "$PRBW_JPEG/lib/libjpeg.a"
  step || fail "a new libjpeg did not build again"
  exit 0
) || exit 1
echo "check_build_trigger: only the set-up's and the build's own packages count"
