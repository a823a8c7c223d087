#!/usr/bin/env bash
# A session's printer belongs to it: a late stop of an earlier session
# leaves a later session's scheduler and files alone. Then main jobs run
# one after another as scripts and benchmarks run them: each
# session ended with `wineserver -k` and the next job started at once, with
# the display set and unset. Every job has its printer, and once the last
# session has ended no scheduler of the printer's folder is left. Uses a
# prefix and printer folder of its own.
#   check_session_printer.sh SOURCE_ROOT BUILD_ROOT WORK_DIR
set -uo pipefail
root=$1 build=$2 work=$3
WINESERVER=/usr/lib/wine/wineserver
fail() { echo "check_session_printer: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no display: run through ./test.sh"
rm -rf "$work"
mkdir -p "$work"
export PRBW_BUILD=$build PRBW_PREFIX=$work/wine PRBW_CUPS_RUN=$work/cups PRBW_LINGER=60
unset WINEPREFIX CUPS_SERVER PRBW_PRINTER PRBW_PDF_OUT
conf=$PRBW_CUPS_RUN/conf/cupsd.conf
display=$DISPLAY

# The schedulers serving the folder, by their command line.
schedulers() {
  local p args
  for p in /proc/[0-9]*; do
    { mapfile -d '' args <"$p/cmdline"; } 2>/dev/null || continue
    [ "${args[0]:-}" = /usr/sbin/cupsd ] && [ "${args[3]:-}" = "$conf" ] && echo "${p#/proc/}"
  done
}
finish() {
  WINEPREFIX=$PRBW_PREFIX "$WINESERVER" -k >/dev/null 2>&1
  local p
  for p in $(schedulers); do kill "$p" 2>/dev/null; done
  conf=$late/conf/cupsd.conf
  for p in $(schedulers); do kill "$p" 2>/dev/null; done
  [ -n "${a:-}" ] && kill "$a" 2>/dev/null
  [ -n "${b:-}" ] && kill "$b" 2>/dev/null
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap finish EXIT

# ---- a session's stop, come late, leaves a later session's printer ----
late=$work/late
# Stand-ins for two sessions' watchers, named as wine-env.sh names them.
bash -c 'sleep 600' prbw-session-watch A &
a=$!
bash -c 'sleep 600' prbw-session-watch B &
b=$!
(
  source "$root/tools/cups-env.sh"
  conf=$late/conf/cupsd.conf
  start() { cups_env_start "$late" lasting "$1" >/dev/null || fail "session $1 got no printer"; }
  stop() { "$root/tools/cups-env.sh" stop "$late" "$1"; }
  pid_of() { local p; read -r p _ <"$late/cupsd.pid" 2>/dev/null; echo "$p"; }
  start "$a"
  s1=$(pid_of)
  [ -n "$s1" ] || fail "no scheduler for session A"
  # A has ended, its closing command not run yet: B takes its scheduler.
  kill "$a"; wait "$a" 2>/dev/null
  start "$b"
  [ "$(pid_of)" = "$s1" ] || fail "session B did not join the running scheduler"
  stop "$a"
  kill -0 "$s1" 2>/dev/null || fail "session A's late stop ended the scheduler session B took"
  [ -f "$late/queue-added" ] || fail "session A's late stop removed session B's queue file"
  # A scheduler gone, and B starts its own: A's stop leaves it and its files.
  kill "$s1"; for i in $(seq 1 50); do kill -0 "$s1" 2>/dev/null || break; sleep 0.1; done
  start "$b"
  s2=$(pid_of)
  [ -n "$s2" ] && [ "$s2" != "$s1" ] || fail "session B started no scheduler of its own"
  stop "$a"
  kill -0 "$s2" 2>/dev/null || fail "session A's late stop ended session B's own scheduler"
  [ "$(pid_of)" = "$s2" ] || fail "session A's late stop removed session B's cupsd.pid"
  # B's own stop ends it.
  stop "$b"
  kill -0 "$s2" 2>/dev/null && fail "session B's stop left its scheduler running"
  [ -f "$late/cupsd.pid" ] && fail "session B's stop left cupsd.pid"
  exit 0
) || exit 1
kill "$b"
conf=$PRBW_CUPS_RUN/conf/cupsd.conf

cd "$work"
watchers=()
for n in 1 2 3 4; do
  # Odd jobs on the test's display, even ones on a display of their own.
  if [ $((n % 2)) = 1 ]; then export DISPLAY=$display; else unset DISPLAY; fi
  "$root/prbw.sh" /TEXTREPORT=job$n.txt /AUTOCLOSE >"$work/job$n.log" 2>&1
  rc=$?
  [ $rc = 0 ] || fail "job $n exited with $rc: $(cat "$work/job$n.log")"
  grep -q '^\[Machine\]' "$work/job$n.txt" || fail "job $n wrote no report"
  grep -q '^prbw: printer ' "$work/job$n.log" || fail "job $n had no printer: $(cat "$work/job$n.log")"
  [ -s "$PRBW_PREFIX/.prbw-session" ] && { read -r _ _ w <"$PRBW_PREFIX/.prbw-session"; watchers+=("$w"); }
  WINEPREFIX=$PRBW_PREFIX "$WINESERVER" -k >/dev/null 2>&1
done

# Each session's watcher ends once it has run its closing command.
for w in "${watchers[@]}"; do
  for i in $(seq 1 300); do [ -d "/proc/$w" ] || break; sleep 0.1; done
  [ -d "/proc/$w" ] && fail "session $w is still ending after 30 s"
done
left=$(schedulers | wc -l)
[ "$left" = 0 ] || fail "$left scheduler(s) of $PRBW_CUPS_RUN outlived the last session: $(schedulers | tr '\n' ' ')"
[ -f "$PRBW_CUPS_RUN/cupsd.pid" ] && fail "cupsd.pid outlived its scheduler: $(cat "$PRBW_CUPS_RUN/cupsd.pid")"
echo "check_session_printer: 4 jobs in 4 sessions, no scheduler left"
