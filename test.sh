#!/usr/bin/env bash
# Build both trees and run every test: the Windows build under Wine, the
# portable sources natively with AddressSanitizer and UBSan.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win
build_native
source "$ROOT/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_display
PREFIX=$BUILD_WIN/wine-test
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
rc=0
ctest --test-dir "$BUILD_NATIVE" --output-on-failure -j"$JOBS" "$@" || rc=1
WINEPREFIX=$PREFIX ctest --test-dir "$BUILD_WIN" --output-on-failure -j"$JOBS" "$@" || rc=1
exit $rc
