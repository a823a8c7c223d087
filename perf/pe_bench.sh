#!/usr/bin/env bash
# Benchmark (not a test): the import lists of every PE file in a prefix's
# system32, read by our PE reader (under Wine) and by objdump -p, over the
# same files in one run.
#   perf/pe_bench.sh [runs]      (default 5 runs)
# Prints each run's files per second for both, the medians and their
# ratio (ours over objdump's; goal > 1). Our figure is timed inside the
# program (Wine's start-up left out) and also by the wall clock.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target pe_imports_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
trap 'wine_env_stop' EXIT

WINEPREFIX=$PREFIX RUNS=$RUNS SYS32="$PREFIX/drive_c/windows/system32" BENCH="$BUILD_WIN/perf/pe_imports_bench.exe" \
  WINE64=$WINE64 python3 - <<'PY'
import os, statistics, subprocess, time

runs, sys32, wine = int(os.environ["RUNS"]), os.environ["SYS32"], os.environ["WINE64"]
files = sorted(os.path.join(sys32, f) for f in os.listdir(sys32) if os.path.isfile(os.path.join(sys32, f)))

def ours():
    t0 = time.time()
    out = subprocess.run([wine, os.environ["BENCH"], "C:\\windows\\system32"], check=True,
                         capture_output=True, text=True, timeout=1800).stdout
    wall = time.time() - t0
    n, secs = out.strip().splitlines()[-1].split()
    return int(n), float(secs), wall

def objdump():
    t0, n = time.time(), 0
    for f in files:
        r = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", f], capture_output=True, text=True)
        n += "file format pei-" in r.stdout
    return n, time.time() - t0

a, w, b = [], [], []
for i in range(runs):
    n1, s1, wall = ours()
    n2, s2 = objdump()
    a.append(n1 / s1); w.append(n1 / wall); b.append(n2 / s2)
    print(f"run {i + 1}: ours {n1} PE files in {s1:.3f} s ({a[-1]:.0f}/s; {w[-1]:.0f}/s with Wine's start), "
          f"objdump {n2} PE files in {s2:.2f} s ({b[-1]:.1f}/s)", flush=True)
ma, mw, mb = statistics.median(a), statistics.median(w), statistics.median(b)
print(f"median files/s: ours {ma:.0f} ({mw:.0f} with Wine's start), objdump {mb:.1f}; "
      f"ratio {ma / mb:.1f} ({mw / mb:.1f} with Wine's start)")
PY
