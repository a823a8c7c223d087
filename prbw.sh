#!/usr/bin/env bash
# Build if needed, then run prbw.exe under Wine with the given switches,
# e.g. ./prbw.sh /TEXTREPORT=inventory.txt /AUTOCLOSE
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target prbw prbw_xlserver >/dev/null
source "$ROOT/tools/wine-env.sh"
source "$ROOT/tools/cups-env.sh"
trap 'wine_env_stop; cups_env_stop' EXIT
# A PDF printer of our own: printouts land as PDF files in the build tree.
if cups_env_start "$BUILD_WIN/cups-run"; then
  echo "prbw: printer $PRBW_PRINTER writes PDF files to $PRBW_PDF_OUT" >&2
fi
wine_env_display
PREFIX=$BUILD_WIN/wine
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
wine_env_xlserver "$PREFIX" "$BUILD_WIN/reports/xlserver/prbw_xlserver.dll"
set +e
WINEPREFIX=$PREFIX "$WINE64" "$BUILD_WIN/prbw.exe" "$@"
rc=$?
# let the server write the registry back before it is stopped
WINEPREFIX=$PREFIX "$WINE64" wineboot --end-session >/dev/null 2>&1 || true
exit $rc
