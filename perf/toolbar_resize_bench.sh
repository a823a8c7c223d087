#!/usr/bin/env bash
# Benchmark (not a test): the main window (its toolbar docks, address box
# and panels) resized through 200 sizes until it is idle again, against
# Wine's own wordpad (a rebar with toolbars and combo boxes) resized the
# same 200 steps in the same prefix. One driver process starts each
# program, waits for its window, times the resizing and closes it: both
# sides are whole processes started the same way, and only the resizing
# is timed.
#   perf/toolbar_resize_bench.sh [runs]      (default 5)
# Prints each run's seconds, the medians and their ratio (goal <= 1.0),
# and the load average before and after. CPUS (default 2) pins the runs.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
CPUS=${CPUS:-2}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target prbw window_resize_driver >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
trap 'wine_env_stop' EXIT

DRIVER=$BUILD_WIN/perf/window_resize_driver.exe
OURS="Z:${BUILD_WIN//\//\\}\\prbw.exe"
PEER='C:\Program Files\Windows NT\Accessories\wordpad.exe'
echo "ours: wine64 window_resize_driver.exe '$OURS' 'Probewise XP'"
echo "peer: wine64 window_resize_driver.exe '\"$PEER\"' ordpad"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run() {
  WINEPREFIX=$PREFIX WINEDEBUG=-all taskset -c "$CPUS" "$WINE64" "$DRIVER" "$1" "$2" </dev/null 2>/dev/null | tail -1 | tr -d '\r'
}
ours=() peer=()
for i in $(seq 1 "$RUNS"); do
  a=$(run "$OURS" "Probewise XP")
  b=$(run "\"$PEER\"" "ordpad")
  ours+=("$a") peer+=("$b")
  echo "run $i: main window $a s, wordpad $b s"
done
python3 - "${ours[*]}" "${peer[*]}" <<'PY'
import statistics, sys
a = [float(x) for x in sys.argv[1].split()]
b = [float(x) for x in sys.argv[2].split()]
ma, mb = statistics.median(a), statistics.median(b)
print(f"median of {len(a)}: main window {ma:.3f} s, wordpad {mb:.3f} s, ratio {ma / mb:.2f} (goal <= 1.0)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
