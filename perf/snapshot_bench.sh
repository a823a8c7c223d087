#!/usr/bin/env bash
# Benchmark (not a test): the change monitor's snapshots beside the
# platform's own tools doing the same work, in one run.
#   perf/snapshot_bench.sh [runs]      (default 5)
# Registry: our snapshot of HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and
# HKEY_USERS against "regedit /e" of the same three hives under Wine.
# Directories: our snapshot of the prefix's C: drive against
# find <drive_c> -printf '%p %s %T@\n'. Then the merge of two such
# snapshots, and the same merge against a copy in another program's order
# (as the locale sorts: "_" before the letters), which is sorted on load.
# Each job runs in a fresh process after one warm-up; the
# medians of several runs and their ratios are printed, both for the
# whole process (start-up included, as regedit's) and for our job alone.
# Uses its own prefix under the build tree.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target snapshot_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

WINEPREFIX=$PREFIX WINEDEBUG=-all RUNS=$RUNS WORK=$WORK BENCH="$BUILD_WIN/perf/snapshot_bench.exe" \
DRIVE_C="$PREFIX/drive_c" WINE64=$WINE64 python3 - <<'PY'
import os, re, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
bench, drive_c = os.environ["BENCH"], os.environ["DRIVE_C"]

def win(path):
    return "Z:" + path.replace("/", "\\")

def timed(args, **kw):
    t0 = time.time()
    p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=1800, **kw)
    wall = (time.time() - t0) * 1000
    if p.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed (exit {p.returncode})")
    return wall, p.stdout

def ours(*args):
    wall, out = timed([wine, bench, *args])
    m = re.search(r"ms ([\d.]+) size (\d+)", out)
    if not m:
        raise SystemExit(f"snapshot_bench.exe {args[0]}: no figures")
    return wall, float(m.group(1)), int(m.group(2))

def regedit(n):
    total = 0.0
    for hive in ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_USERS"):
        wall, _ = timed([wine, "regedit", "/e", win(f"{work}/regedit-{n}-{hive}.reg"), hive])
        total += wall
    return total

def find(n):
    with open(f"{work}/find-{n}.txt", "w") as out:
        t0 = time.time()
        subprocess.run(["find", drive_c, "-printf", "%p %s %T@\n"], stdout=out, check=True)
        return (time.time() - t0) * 1000

# Warm-up: the prefix's first use of every library and a cold disk cache.
ours("reg", win(f"{work}/reg-w"))
regedit("w")
ours("dir", "c:\\", win(f"{work}/dir-w"))
find("w")

reg_wall, reg_job, rege, dir_wall, dir_job, fnd = [], [], [], [], [], []
for n in range(runs):
    w, j, reg_size = ours("reg", win(f"{work}/reg-{n}"))
    reg_wall.append(w); reg_job.append(j)
    rege.append(regedit(n))
    w, j, dir_size = ours("dir", "c:\\", win(f"{work}/dir-{n}"))
    dir_wall.append(w); dir_job.append(j)
    fnd.append(find(n))

def foreign(src, dst, reg):
    """src with the entries below each root in another order: the locale's
    case-insensitive one, "_" before letters and digits."""
    lines = open(src, "rb").read().split(b"\r\n")[:-1]
    roots, stack = [], [(-1, None)]
    for line in lines:
        depth = line[0] - 48
        if reg and depth > 0 and line[1] >= ord("2"):
            stack[-1][1][2].append(line)  # a value's data line
            continue
        node = [line, [], []]
        while stack[-1][0] >= depth:
            stack.pop()
        (stack[-1][1][1] if stack[-1][1] else roots).append(node)
        stack.append((depth, node))
    def key(node):
        line = node[0]
        name = line[2:] if reg else line[5:]
        return (reg and line[1] != ord("1"), name.lower().replace(b"_", b"\x01"))
    out = []
    def emit(nodes, top):
        for node in (nodes if top else sorted(nodes, key=key)):
            out.append(node[0])
            out.extend(node[2])
            emit(node[1], False)
    emit(roots, True)
    with open(dst, "wb") as f:
        f.write(b"".join(l + b"\r\n" for l in out))
    return sum(1 for a, b in zip(lines, out) if a != b)

cmp_reg, cmp_dir, fcmp_reg, fcmp_dir = [], [], [], []
moved_reg = foreign(f"{work}/reg-0", f"{work}/freg-0", True)
moved_dir = foreign(f"{work}/dir-0", f"{work}/fdir-0", False)
for n in range(runs):
    for kind, times, ftimes in (("reg", cmp_reg, fcmp_reg), ("dir", cmp_dir, fcmp_dir)):
        _, ms, found = ours(f"compare-{kind}", win(f"{work}/{kind}-0"), win(f"{work}/{kind}-{n}"))
        _, fms, ffound = ours(f"compare-{kind}", win(f"{work}/f{kind}-0"), win(f"{work}/{kind}-{n}"))
        if ffound != found:
            raise SystemExit(f"compare-{kind}: {ffound} changes against the reordered copy, {found} against ours")
        times.append(ms)
        ftimes.append(fms)

med = statistics.median
reg_lines = sum(1 for _ in open(f"{work}/reg-0", "rb"))
dir_lines = sum(1 for _ in open(f"{work}/dir-0", "rb"))
regedit_bytes = sum(os.path.getsize(f"{work}/regedit-0-{h}.reg")
                    for h in ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_USERS"))
print(f"snapshot_bench.sh: {runs} runs each, medians in ms (a shared machine: expect noise)")
print(f"registry  ours: {med(reg_wall):7.0f} process, {med(reg_job):7.0f} job ({reg_lines} lines, {reg_size} bytes)")
print(f"          regedit /e, three hives: {med(rege):7.0f} ({regedit_bytes} bytes)")
print(f"          ratio ours/regedit: process {med(reg_wall) / med(rege):.2f}, job {med(reg_job) / med(rege):.2f}"
      f"  (target <= 1.0)")
print(f"disks     ours: {med(dir_wall):7.0f} process, {med(dir_job):7.0f} job ({dir_lines} lines)")
print(f"          find -printf: {med(fnd):7.0f}")
print(f"          ratio ours/find: process {med(dir_wall) / med(fnd):.2f}, job {med(dir_job) / med(fnd):.2f}"
      f"  (target <= 3.0)")
print(f"compare   registry {med(cmp_reg):.0f}, disks {med(cmp_dir):.0f}, together {med(cmp_reg) + med(cmp_dir):.0f}"
      f"  (target < 1000)")
print(f"          older file in another order ({moved_reg} and {moved_dir} lines moved), sorted on load:"
      f" registry {med(fcmp_reg):.0f}, disks {med(fcmp_dir):.0f}")
PY
