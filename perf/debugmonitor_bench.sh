#!/usr/bin/env bash
# Benchmark (not a test): a program writing LINES debug strings (default
# 20000, perf/chatty.exe) watched to its end. Ours: debugmonitor_bench.exe
# (the program start monitor's run writing a row per event into a list on
# a shown form, one Wine process). The peer doing the same work: the least
# debug loop (perf/debug_loop.exe: WaitForDebugEvent, ReadProcessMemory,
# ContinueDebugEvent, one Wine process). Both are whole processes timed by
# the wall clock, Wine's start included, in alternating runs pinned to the
# same cores, with the session's desktop held for both.
#   perf/debugmonitor_bench.sh [runs] [lines]    (default 5 runs of 20000)
# Prints the commands, each run's seconds (and the time measured inside),
# the medians, the ratio ours/loop (goal <= 5) and the load before and after.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
LINES=${2:-20000}
CORES=${PRBW_BENCH_CORES:-4,5}
source "$ROOT/perf/bench-wine.sh" debugmonitor_bench debug_loop chatty desktop_keeper
WINEPREFIX=$PREFIX setsid "$WINE64" "$BUILD_WIN/tools/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
CHATTY=$(WINEPREFIX=$PREFIX "$WINE64" winepath -w "$BUILD_WIN/perf/chatty.exe" 2>/dev/null | tr -d '\r')

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX WINEDEBUG=-all CHATTY_LINES=$LINES RUNS=$RUNS CORES=$CORES CHATTY=$CHATTY WINE64=$WINE64 \
  OURS="$BUILD_WIN/perf/debugmonitor_bench.exe" LOOP="$BUILD_WIN/perf/debug_loop.exe" python3 - <<'PY'
import os, statistics, subprocess, time

runs, lines = int(os.environ["RUNS"]), int(os.environ["CHATTY_LINES"])
pin = ["taskset", "-c", os.environ["CORES"]]
ours_cmd = pin + [os.environ["WINE64"], os.environ["OURS"], os.environ["CHATTY"]]
loop_cmd = pin + [os.environ["WINE64"], os.environ["LOOP"], os.environ["CHATTY"]]
env = "WINEPREFIX=" + os.environ["WINEPREFIX"] + f" CHATTY_LINES={lines} "
print("ours: " + env + " ".join(ours_cmd) + "  (one process, and the chatty program)")
print("peer: " + env + " ".join(loop_cmd) + "  (one process, and the chatty program)")

def timed(cmd):
    t0 = time.time()
    out = subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=1800).stdout
    return time.time() - t0, out.split()

ours, ours_in, loop, loop_in = [], [], [], []
for i in range(runs):
    w, (rows, output, secs) = timed(ours_cmd)
    if int(output) != lines:
        raise SystemExit(f"ours showed {output} of {lines} lines")
    ours.append(w); ours_in.append(float(secs))
    w2, (events, strings, secs2) = timed(loop_cmd)
    if int(strings) != lines:
        raise SystemExit(f"the loop read {strings} of {lines} lines")
    loop.append(w2); loop_in.append(float(secs2))
    print(f"run {i + 1}: ours {rows} rows {w:.3f} s ({float(secs):.3f} s inside), "
          f"loop {events} events {w2:.3f} s ({float(secs2):.3f} s inside)", flush=True)
m = statistics.median
print(f"median seconds: ours {m(ours):.3f} ({m(ours_in):.3f} inside), loop {m(loop):.3f} ({m(loop_in):.3f} inside)")
print(f"ratio ours/loop {m(ours) / m(loop):.2f} (goal <= 5; {m(ours_in) / m(loop_in):.2f} inside alone)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
