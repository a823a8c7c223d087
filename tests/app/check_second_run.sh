#!/usr/bin/env bash
# A command-line job run beside an open window, as a user runs it: the
# window's program, its Wine session and its printer stay; the job joins
# them. Uses a prefix and printer folder of its own.
#   check_second_run.sh SOURCE_ROOT BUILD_ROOT WINDOW_DRIVER_EXE WORK_DIR
set -uo pipefail
root=$1 build=$2 driver=$3 work=$4
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
fail() { echo "check_second_run: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no display: run through ./test.sh"
rm -rf "$work"
mkdir -p "$work"
export PRBW_BUILD=$build PRBW_PREFIX=$work/wine PRBW_CUPS_RUN=$work/cups PRBW_LINGER=60
unset WINEPREFIX CUPS_SERVER PRBW_PRINTER PRBW_PDF_OUT
first=""
finish() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  # Ending the session ends its printer too (its watcher's closing command).
  WINEPREFIX=$PRBW_PREFIX "$WINESERVER" -k >/dev/null 2>&1
  WINEPREFIX=$PRBW_PREFIX "$WINESERVER" -w >/dev/null 2>&1
  local i
  for i in $(seq 1 100); do [ -f "$PRBW_CUPS_RUN/cupsd.pid" ] || break; sleep 0.1; done
  [ -f "$PRBW_CUPS_RUN/cupsd.pid" ] && echo "check_second_run: the printer outlived its session" >&2
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap finish EXIT
drive() { WINEPREFIX=$PRBW_PREFIX "$WINE64" "$driver" "$@"; }

cd "$work"
"$root/prbw.sh" >"$work/first.log" 2>&1 &
first=$!
# The session file appears once the server and desktop are up (the prefix
# is made first).
for i in $(seq 1 1200); do
  [ -s "$PRBW_PREFIX/.prbw-session" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first run ended early: $(cat "$work/first.log")"
  sleep 0.1
done
[ -s "$PRBW_PREFIX/.prbw-session" ] || fail "the first run made no session"
read -r _ _ watcher <"$PRBW_PREFIX/.prbw-session"
drive answers || fail "the first run's window never answered"

"$root/prbw.sh" /TEXTREPORT=second.txt /AUTOCLOSE >"$work/second.log" 2>&1
rc=$?
[ $rc = 0 ] || fail "the second run exited with $rc: $(cat "$work/second.log")"
grep -q '^\[Machine\]' "$work/second.txt" || fail "the second run wrote no report"
kill -0 "$first" 2>/dev/null || fail "the second run ended the open program"
read -r _ _ now <"$PRBW_PREFIX/.prbw-session"
[ "$now" = "$watcher" ] || fail "the second run started a new session ($watcher, then $now)"
drive answers || fail "the open window no longer answers"

# The open window still prints, through the printer the second run joined
# and left.
rm -f "$PRBW_CUPS_RUN"/out/*.pdf
drive print ddRRa || fail "printing from the open window failed"
pdf=""
for i in $(seq 1 600); do
  pdf=$(ls "$PRBW_CUPS_RUN"/out/*.pdf 2>/dev/null | head -n 1)
  [ -n "$pdf" ] && break
  sleep 0.2
done
[ -n "$pdf" ] || fail "the open window's printout never reached the printer"
sleep 1
pdftotext "$pdf" - | grep -q . || fail "the printout $pdf holds no text"

drive close || fail "the window could not be closed"
wait "$first"
rc=$?
first=""
[ $rc = 0 ] || fail "the first run exited with $rc: $(cat "$work/first.log")"

# With no program left the session keeps its desktop for the next run
# (Wine ends a desktop about a second after its last program).
desktop_runs() {
  local p
  for p in $(pgrep -f 'explorer\.exe'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$PRBW_PREFIX" && return 0
  done
  return 1
}
sleep 3
desktop_runs || fail "the session's desktop ended with its last program"

# A session whose watcher died without clearing its file (a crash, a kill)
# is cleared by the next run, which then starts its own.
WINEPREFIX=$PRBW_PREFIX "$WINESERVER" -k >/dev/null 2>&1
for i in $(seq 1 100); do [ -d "/proc/$watcher" ] || break; sleep 0.1; done
dead=$(sh -c 'echo $$')
echo "$DISPLAY - $dead" >"$PRBW_PREFIX/.prbw-session"
"$root/prbw.sh" /TEXTREPORT=third.txt /AUTOCLOSE >"$work/third.log" 2>&1
rc=$?
[ $rc = 0 ] || fail "a run after a dead session exited with $rc: $(cat "$work/third.log")"
grep -q '^\[Machine\]' "$work/third.txt" || fail "the run after a dead session wrote no report"
echo "check_second_run: the open window survived the second run and printed $pdf"
