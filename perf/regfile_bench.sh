#!/usr/bin/env bash
# Benchmark (not a test): our .REG export and import against the
# platform's own editor on the same data, in one run.
#   perf/regfile_bench.sh [runs]      (default 5)
# Export: HKEY_LOCAL_MACHINE\Software of the prefix, by prbw_regfile.exe and
# by "regedit /e". Import: our export with its keys moved to a scratch key
# under HKEY_CURRENT_USER, by prbw_regfile.exe and by "regedit /s", the
# scratch key deleted before each import (not timed). Big import: a made-up
# file of 100,000 values (10,000 keys of strings, dwords and bytes, about
# 10 MB) under the scratch key, by both alike. Each run times both tools in
# turns (the order alternating), whole processes under Wine; the script
# prints the medians and our time over the editor's, and for the big import
# also each side's peak memory (the process's largest resident set, median
# of the runs) and ours over the editor's. Uses its own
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
import os, statistics, subprocess, threading, time

runs, work, wine, tool = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"], os.environ["TOOL"]
win = lambda name: "Z:" + os.path.join(work, name).replace("/", "\\")
SOURCE = "HKEY_LOCAL_MACHINE\\Software"
SCRATCH = "HKEY_CURRENT_USER\\Software\\prbw-bench-scratch"
# The editor itself, one process like ours: "regedit" alone would run it
# through start.exe, a second process whose time and memory are not its own.
REGEDIT = "C:\\windows\\regedit.exe"

peaks = {}

# Elapsed time of a whole process, its peak resident set kept in
# peaks[key]. The peak is read from /proc while the process runs (its
# VmHWM only grows): wait4's figure is the Wine loader's before it execs
# the program, the same for every program, and would hide the program's own.
def timed(args, key=None):
    t0 = time.perf_counter()
    p = subprocess.Popen([wine] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    peak = [0]
    def watch():
        while p.returncode is None:
            try:
                with open(f"/proc/{p.pid}/status") as f:
                    for line in f:
                        if line.startswith("VmHWM:"):
                            peak[0] = max(peak[0], int(line.split()[1]))
            except (OSError, ValueError):
                pass
            time.sleep(0.01)
    watcher = threading.Thread(target=watch)
    watcher.start()
    stderr = p.stderr.read()  # the only pipe: no deadlock
    p.wait()
    elapsed = time.perf_counter() - t0
    watcher.join()
    if p.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed ({p.returncode}): {stderr.decode(errors='replace')}")
    if key:
        peaks.setdefault(key, []).append(peak[0])
    return elapsed

def quiet(args):
    subprocess.run([wine] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)

exports = {
    "ours": lambda: timed([tool, "export", SOURCE, win("ours.reg")]),
    "regedit": lambda: timed([REGEDIT, "/e", win("regedit.reg"), SOURCE]),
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

# The big import's file: 10,000 keys of 10 values each.
BIG_KEYS, BIG_VALUES = 10000, 10
with open(os.path.join(work, "big.reg"), "wb") as f:
    f.write(b"REGEDIT4\r\n")
    for k in range(BIG_KEYS):
        lines = [f"\r\n[{SCRATCH}\\big\\group{k // 100}\\key{k}]"]
        for v in range(BIG_VALUES):
            if v < 4:
                lines.append(f'"text{v}"="value {k}.{v} of the benchmark\'s made-up file"')
            elif v < 7:
                lines.append(f'"number{v}"=dword:{(k * 7 + v) & 0xffffffff:08x}')
            else:
                data = ",".join(f"{(k + v + i) & 0xff:02x}" for i in range(20))
                lines.append(f'"bytes{v}"=hex:{data}')
        f.write(("\r\n".join(lines) + "\r\n").encode())
    f.write(b"\r\n")

def import_with(which, name, job):
    quiet(["reg", "delete", SCRATCH, "/f"])
    if which == "ours":
        return timed([tool, "import", win(name)], (job, which))
    return timed([REGEDIT, "/s", win(name)], (job, which))

jobs = {
    "export": exports,
    "import": {k: (lambda k=k: import_with(k, "scratch.reg", "import")) for k in exports},
    "big import": {k: (lambda k=k: import_with(k, "big.reg", "big import")) for k in exports},
}
results = {(job, k): [] for job in jobs for k in exports}
for run in range(runs):
    order = ["ours", "regedit"] if run % 2 == 0 else ["regedit", "ours"]
    for job, tools in jobs.items():
        for which in order:
            results[(job, which)].append(tools[which]())
quiet(["reg", "delete", SCRATCH, "/f"])

sizes = {n: os.path.getsize(os.path.join(work, n)) for n in ("ours.reg", "regedit.reg")}
print(f"{SOURCE}: {keys} keys; ours.reg {sizes['ours.reg']} bytes (REGEDIT4), "
      f"regedit.reg {sizes['regedit.reg']} bytes (REGEDIT5, UTF-16); {runs} runs, whole processes")
print(f"big.reg: {BIG_KEYS} keys, {BIG_KEYS * BIG_VALUES} values, {os.path.getsize(os.path.join(work, 'big.reg'))} bytes")
for job in jobs:
    ours = statistics.median(results[(job, "ours")])
    theirs = statistics.median(results[(job, "regedit")])
    print(f"  {job}:  ours median {ours * 1000:7.0f} ms   regedit median {theirs * 1000:7.0f} ms   "
          f"ratio {ours / theirs:.2f}  (ours min {min(results[(job, 'ours')]) * 1000:.0f}, "
          f"regedit min {min(results[(job, 'regedit')]) * 1000:.0f})")
    if job != "export":
        ours_kb = statistics.median(peaks[(job, "ours")])
        theirs_kb = statistics.median(peaks[(job, "regedit")])
        print(f"  {job} peak memory:  ours median {ours_kb / 1024:.1f} MB   regedit median {theirs_kb / 1024:.1f} MB   "
              f"ratio {ours_kb / theirs_kb:.2f}")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
