#!/usr/bin/env bash
# Build the trees and run every test: the Windows build under Wine, the
# portable sources natively with AddressSanitizer and UBSan, and each fuzz
# target briefly.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
# Keep going past a failing target so every test that did build still runs;
# the run fails either way.
rc=0
build_win -- -k || { echo "test.sh: the Windows build failed" >&2; rc=1; }
build_native -- -k || { echo "test.sh: the native build failed" >&2; rc=1; }
build_fuzz -- -k || { echo "test.sh: the fuzz build failed" >&2; rc=1; }
source "$ROOT/tools/wine-env.sh"
source "$ROOT/tools/cups-env.sh"
trap 'wine_env_stop; cups_env_stop' EXIT
# Printing tests print for real: a scheduler of our own with a PDF queue.
cups_env_start "$BUILD_WIN/cups" || rc=1
wine_env_display
PREFIX=$BUILD_WIN/wine-test
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
wine_env_xlserver "$PREFIX" "$BUILD_WIN/reports/xlserver/prbw_xlserver.dll"
ctest --test-dir "$BUILD_NATIVE" --output-on-failure -j"$JOBS" "$@" || rc=1
# Each fuzz target for a few seconds from its seeds (tools/fuzz.sh for longer).
ctest --test-dir "$BUILD_FUZZ" --output-on-failure -j"$JOBS" "$@" || rc=1
WINEPREFIX=$PREFIX ctest --test-dir "$BUILD_WIN" --output-on-failure -j"$JOBS" "$@" || rc=1
exit $rc
