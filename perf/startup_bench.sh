#!/usr/bin/env bash
# Benchmark (not a test): prbw.exe under Wine, as the main job runs it.
#   perf/startup_bench.sh [runs]      (default 7)
# Times, from the start of the process, the text report written (the
# file's modification time) and the process's exit, over several runs
# after one warm-up, and prints the medians; then the engine's own share:
# one gather and report in a fresh sysinfo_bench.exe, the same number of
# runs. Uses its own prefix under the build tree.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-7}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target prbw sysinfo_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK EXE="$BUILD_WIN/prbw.exe" BENCH="$BUILD_WIN/perf/sysinfo_bench.exe" \
WINE64=$WINE64 python3 - <<'PY'
import os, re, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
report = os.path.join(work, "inventory.txt")

def one_run():
    if os.path.exists(report):
        os.remove(report)
    t0 = time.time()
    p = subprocess.run([wine, os.environ["EXE"], "/TEXTREPORT=inventory.txt", "/AUTOCLOSE"], cwd=work,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    t_exit = time.time() - t0
    if p.returncode != 0 or not os.path.exists(report):
        raise SystemExit(f"prbw.exe failed (exit {p.returncode})")
    return os.stat(report).st_mtime - t0, t_exit

one_run()  # warm-up: the prefix's first use of every library
written, ended = zip(*(one_run() for _ in range(runs)))
print(f"prbw.exe /TEXTREPORT= /AUTOCLOSE, {runs} runs")
print(f"  start to report written  median {statistics.median(written) * 1000:7.0f} ms"
      f"  (min {min(written) * 1000:.0f}, max {max(written) * 1000:.0f})")
print(f"  start to exit            median {statistics.median(ended) * 1000:7.0f} ms"
      f"  (min {min(ended) * 1000:.0f}, max {max(ended) * 1000:.0f}; auto-close waits for the one-second timer)")

shares = []
for _ in range(runs):
    out = subprocess.run([wine, os.environ["BENCH"], "1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, timeout=300).stdout
    m = re.search(r"together\s+median\s+([\d.]+) ms", out)
    if m:
        shares.append(float(m.group(1)))
if shares:
    print(f"  engine's own share       median {statistics.median(shares):7.0f} ms"
          f"  (one Refresh and WriteReport in a fresh process)")
PY
