#!/usr/bin/env bash
# Benchmark (not a test): the all-topics HTML export of this machine,
# prbw.exe /HTMLEXPORT= /AUTOCLOSE under Wine, from the start of the
# process to the page written (the file's modification time), against the
# floor: the least Win32 program that writes a file, in the same prefix
#   wine64 perf/trivial_write.exe report.htm
# and beside our text report of the same machine (/TEXTREPORT=). The three
# alternate, after one warm-up each, and the medians and their ratios are
# printed; then the outputs' own share, in one process on one report
# (report_writers_bench.exe). Standard error goes to a file on every side.
# Uses its own prefix under the build tree.
#   perf/report_bench.sh [runs]      (default 7)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-7}
source "$ROOT/perf/bench-wine.sh" prbw report_writers_bench trivial_write
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK EXE="$BUILD_WIN/prbw.exe" BENCH="$BUILD_WIN/perf/report_writers_bench.exe" \
FLOOR="$BUILD_WIN/perf/trivial_write.exe" WINE64=$WINE64 python3 - <<'PY'
import os, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]

def one_run(switch, name):
    path = os.path.join(work, name)
    if os.path.exists(path):
        os.remove(path)
    command = [os.environ["FLOOR"], name] if switch is None else [os.environ["EXE"], switch + name, "/AUTOCLOSE"]
    with open(os.path.join(work, "stderr.txt"), "w") as err:
        t0 = time.time()
        p = subprocess.run([wine] + command, cwd=work, stdout=subprocess.DEVNULL, stderr=err, timeout=300)
    if p.returncode != 0 or not os.path.exists(path):
        raise SystemExit(f"{' '.join(command)} failed (exit {p.returncode})")
    return os.stat(path).st_mtime - t0, os.path.getsize(path)

jobs = [("/HTMLEXPORT=", "report.htm"), (None, "floor.htm"), ("/TEXTREPORT=", "report.txt")]
for job in jobs:
    one_run(*job)  # warm-up: the prefix's first use of every library
times = {job: [] for job in jobs}
sizes = {}
for _ in range(runs):
    for job in jobs:
        t, size = one_run(*job)
        times[job].append(t)
        sizes[job] = size

print(f"start to file written, {runs} runs each, alternating")
for job in jobs:
    t = times[job]
    label = "floor (peer)" if job[0] is None else job[0]
    print(f"  {label:<14} median {statistics.median(t) * 1000:6.0f} ms  (min {min(t) * 1000:.0f}, "
          f"max {max(t) * 1000:.0f}; {sizes[job]} bytes)")
html, floor, text = (statistics.median(times[job]) for job in jobs)
print(f"  peer: wine64 {os.environ['FLOOR']} floor.htm")
print(f"  HTML export / floor: {html / floor:.2f}; text report / floor: {text / floor:.2f}; "
      f"HTML export / text report: {html / text:.2f}")

print("the outputs alone, on one report of this machine:")
out = subprocess.run([wine, os.environ["BENCH"], "Z:" + work, str(runs)], stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True, timeout=300).stdout
print("".join("  " + line + "\n" for line in out.splitlines()), end="")
PY
