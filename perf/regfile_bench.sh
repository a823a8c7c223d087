#!/usr/bin/env bash
# Benchmark (not a test): our .REG export and import against the
# platform's own editor on the same data, in one run.
#   perf/regfile_bench.sh [runs]      (default 5)
# Export: HKEY_LOCAL_MACHINE\Software of the prefix, by prbw_regfile.exe and
# by "regedit /e". Import: our export with its keys moved to a scratch key
# under HKEY_CURRENT_USER, by prbw_regfile.exe and by "regedit /s", the
# scratch key deleted before each import (not timed). Each run times both
# tools in turns (the order alternating), whole processes under Wine; the
# script prints the medians and our time over the editor's. Uses its own
# prefix under the build tree. REGFILE_BENCH_EXE=other/prbw_regfile.exe
# times another build of ours (a copy of an earlier one, for before and
# after figures).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
source "$ROOT/perf/bench-wine.sh" prbw_regfile
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK TOOL="${REGFILE_BENCH_EXE:-$BUILD_WIN/perf/prbw_regfile.exe}" WINE64=$WINE64 python3 - <<'PY'
import os, statistics, subprocess, time

runs, work, wine, tool = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"], os.environ["TOOL"]
win = lambda name: "Z:" + os.path.join(work, name).replace("/", "\\")
SOURCE = "HKEY_LOCAL_MACHINE\\Software"
SCRATCH = "HKEY_CURRENT_USER\\Software\\prbw-bench-scratch"

def timed(args):
    t0 = time.perf_counter()
    p = subprocess.run([wine] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=1800)
    elapsed = time.perf_counter() - t0
    if p.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed ({p.returncode}): {p.stderr.decode(errors='replace')}")
    return elapsed

def quiet(args):
    subprocess.run([wine] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)

exports = {
    "ours": lambda: timed([tool, "export", SOURCE, win("ours.reg")]),
    "regedit": lambda: timed(["regedit", "/e", win("regedit.reg"), SOURCE]),
}
# Warm-up, and the import's input: our export with its keys under the scratch key.
exports["ours"]()
exports["regedit"]()
with open(os.path.join(work, "ours.reg"), "rb") as f:
    data = f.read()
data = data.replace(b"\r\n[" + SOURCE.encode(), b"\r\n[" + SCRATCH.encode())
with open(os.path.join(work, "scratch.reg"), "wb") as f:
    f.write(data)
keys = data.count(b"\r\n[")

def import_with(which):
    quiet(["reg", "delete", SCRATCH, "/f"])
    if which == "ours":
        return timed([tool, "import", win("scratch.reg")])
    return timed(["regedit", "/s", win("scratch.reg")])

imports = {"ours": lambda: import_with("ours"), "regedit": lambda: import_with("regedit")}
results = {("export", k): [] for k in exports} | {("import", k): [] for k in imports}
for run in range(runs):
    order = ["ours", "regedit"] if run % 2 == 0 else ["regedit", "ours"]
    for which in order:
        results[("export", which)].append(exports[which]())
    for which in order:
        results[("import", which)].append(imports[which]())
quiet(["reg", "delete", SCRATCH, "/f"])

sizes = {n: os.path.getsize(os.path.join(work, n)) for n in ("ours.reg", "regedit.reg")}
print(f"{SOURCE}: {keys} keys; ours.reg {sizes['ours.reg']} bytes (REGEDIT4), "
      f"regedit.reg {sizes['regedit.reg']} bytes (REGEDIT5, UTF-16); {runs} runs, whole processes")
for job in ("export", "import"):
    ours = statistics.median(results[(job, "ours")])
    theirs = statistics.median(results[(job, "regedit")])
    print(f"  {job}:  ours median {ours * 1000:7.0f} ms   regedit median {theirs * 1000:7.0f} ms   "
          f"ratio {ours / theirs:.2f}  (ours min {min(results[(job, 'ours')]) * 1000:.0f}, "
          f"regedit min {min(results[(job, 'regedit')]) * 1000:.0f})")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
