#!/usr/bin/env bash
# Build if needed, then run prbw.exe under Wine with the given switches,
# e.g. ./prbw.sh /TEXTREPORT=inventory.txt /AUTOCLOSE
# The display, wineserver and desktop stay for the next run and end by
# themselves PRBW_LINGER seconds (default 600) after the last one.
set -euo pipefail
# A run with nothing to build starts no process of its own before Wine's
# but the source walk (a subshell beside the session's set-up) and the
# output filter: the checks below are the shell's builtins.
# This script's folder, as cd and pwd name it.
case $0 in
  */*) ROOT=${0%/*} ROOT=${ROOT:-/} ;;
  *) ROOT=. ;;
esac
case $ROOT in
  .) ROOT=$PWD ;;
  /*) ;;
  *) ROOT=$PWD/$ROOT ;;
esac
case $ROOT/ in *//* | */./* | */../*) ROOT=$(cd "$ROOT" && pwd) ;; esac
# Wine's own diagnostics are the user's to ask for.
QUIET=1
[ -n "${WINEDEBUG+set}" ] && QUIET=
# The machine's set-up: checked here, done by tools/setup.sh when it is not.
source "$ROOT/tools/setup.sh"
setup_current || "$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
# make needs seconds to find nothing to do; a walk of the sources does not.
# It runs beside the session's set-up below, unless a build is known to be
# needed already (a fresh tree): then the session starts with what it builds.
BUILT=("$BUILD_WIN/prbw.exe" "$BUILD_WIN/reports/xlserver/prbw_xlserver.dll" "$BUILD_WIN/tools/desktop_keeper.exe")
build_if_changed() {
  build_win_if_changed prbw "${BUILT[@]}" -- --target prbw prbw_xlserver desktop_keeper >/dev/null
}
build_win_check_ahead prbw "${BUILT[@]}" || build_if_changed
source "$ROOT/tools/wine-env.sh"
source "$ROOT/tools/cups-env.sh"
# Stops only a display started here and not handed to a session.
trap 'wine_env_stop; cups_env_stop' EXIT
# The prefix and the printer's folder (tests give their own).
PREFIX=${PRBW_PREFIX:-$BUILD_WIN/wine}
CUPS_RUN=${PRBW_CUPS_RUN:-$BUILD_WIN/cups-run}
wine_env_prefix "$PREFIX"
# A run beside an open window joins its session and its printer; the
# printer ends with the session.
[ -d "$CUPS_RUN" ] || mkdir -p "$CUPS_RUN"
wine_env_session "$PREFIX" "$ROOT/tools/cups-env.sh" stop "$CUPS_RUN"
# A PDF printer of our own: printouts land as PDF files in the build tree.
if cups_env_start "$CUPS_RUN" lasting "${_prbw_session:--}"; then
  echo "prbw: printer $PRBW_PRINTER writes PDF files to $PRBW_PDF_OUT" >&2
fi
# The walk's answer (a fresh tree was built above).
[ -z "$_prbw_walk_pid" ] || build_if_changed
wine_env_xlserver "$PREFIX" "$BUILD_WIN/reports/xlserver/prbw_xlserver.dll" current
set +e
if [ -n "$QUIET" ]; then
  # Wine reports an unreadable volume label (gauge 3 reads Z:'s, once a
  # second) whatever WINEDEBUG says; the program's own output passes.
  # Wine is started first and the filter beside it, not before it; the
  # filter runs on by itself until the program and anything it started
  # have closed their standard error, without holding this script.
  exec 4>&1
  WINEPREFIX=$PREFIX "$WINE64" "$BUILD_WIN/prbw.exe" "$@" 2>&1 1>&4 4>&- |
    { grep -v --line-buffered \
        -e '^\(wine: \)\?Read access denied for device .*, FS volume label and serial are not available\.$' \
        <&0 >&2 4>&- & }
  rc=${PIPESTATUS[0]}
  exec 4>&-
else
  WINEPREFIX=$PREFIX "$WINE64" "$BUILD_WIN/prbw.exe" "$@"
  rc=$?
fi
exit $rc
