#!/usr/bin/env bash
# Benchmark (not a test): the change monitor's snapshots beside the
# platform's own tools doing the same work, in one run.
#   perf/snapshot_bench.sh [runs] [files]      (default 5 runs, 200000 files)
# On a shared machine pin it to cores of its own:
#   taskset -c 4,5 perf/snapshot_bench.sh
#
# Directories: a generated tree of [files] files (made once per run of the
# script in the build tree, mapped to drive T: of the bench prefix, removed
# at the end); our snapshot of T:\ against
#   find TREE -printf '%p %s %T@\n' > FILE
# which reads the same name, size and time of every entry.
# Registry: our snapshot of HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and
# HKEY_USERS against one process of
#   wine64 regedit /e FILE
# which under Wine exports HKEY_LOCAL_MACHINE and HKEY_USERS: every key and
# value we record (HKEY_CURRENT_USER is the user's hive under HKEY_USERS,
# which ours walks a second time), each value's data written whole.
# Both sides are whole processes started once a run (Wine's start on ours
# as the user pays it; Wine's desktop held open between runs, see
# tools/desktop_keeper.cpp), one warm-up each, the order alternating; the
# medians, the ratios (whole process, and ours timed inside its process)
# and the load before and after are printed.
# Then the merge of two such snapshots, and the same merge against a copy in
# another program's order (as the locale sorts: "_" before the letters),
# which is sorted on load. Uses its own prefix under the build tree.
# SNAPSHOT_BENCH_EXE=other/snapshot_bench.exe times another build of ours (a
# copy of an earlier one, for before and after figures).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
FILES=${2:-200000}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target snapshot_bench desktop_keeper >/dev/null
source "$ROOT/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
# The desktop stays between runs, as a session's desktop does: ours and
# regedit both use it, and without this each would start a new desktop
# process, which holds the output pipe a second after the program ends.
# Stopped with the server.
WINEPREFIX=$PREFIX setsid "$WINE64" "$BUILD_WIN/tools/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
WORK=$(mktemp -d)
TREE=$BUILD_WIN/snapshot-bench-tree
DRIVE=$PREFIX/dosdevices/t:
if [ -e "$DRIVE" ] && [ ! -L "$DRIVE" ]; then
  echo "snapshot_bench.sh: $DRIVE exists and is not a link" >&2
  exit 1
fi
trap 'rm -rf "$WORK" "$TREE"; rm -f "$DRIVE"; wine_env_stop' EXIT
rm -rf "$TREE"
ln -sfn "$TREE" "$DRIVE"

WINEPREFIX=$PREFIX WINEDEBUG=-all RUNS=$RUNS FILES=$FILES WORK=$WORK TREE=$TREE \
BENCH="${SNAPSHOT_BENCH_EXE:-$BUILD_WIN/perf/snapshot_bench.exe}" WINE64=$WINE64 python3 - <<'PY'
import os, re, shlex, statistics, subprocess, time

runs, files, work, wine = int(os.environ["RUNS"]), int(os.environ["FILES"]), os.environ["WORK"], os.environ["WINE64"]
bench, tree = os.environ["BENCH"], os.environ["TREE"]

def win(path):
    return "Z:" + path.replace("/", "\\")

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

# The tree: folders three levels deep, 100 files each, names and sizes of
# a few kinds (sizes set without writing data, so it costs no disk).
t0 = time.time()
kinds = ("Report %04d.txt", "img_%04d.JPG", "data%04d.bin", "Setup Notes %04d - Copy.doc", "x%d")
made = 0
folder = 0
while made < files:
    leaf = os.path.join(tree, f"Folder{folder // 200:02d}", f"Sub{folder // 20 % 10:02d}", f"Leaf{folder % 20:02d}")
    os.makedirs(leaf)
    for i in range(min(100, files - made)):
        fd = os.open(os.path.join(leaf, kinds[i % len(kinds)] % (made + i)), os.O_CREAT | os.O_WRONLY, 0o644)
        os.ftruncate(fd, (made + i) * 37 % 65536)
        os.close(fd)
    made += min(100, files - made)
    folder += 1
entries = sum(len(d) + len(f) for _, d, f in os.walk(tree))
print(f"tree: {made} files, {entries} entries, made in {time.time() - t0:.1f} s", flush=True)

def timed(args, out=None):
    t0 = time.perf_counter()
    p = subprocess.run(args, stdout=out or subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=1800)
    wall = (time.perf_counter() - t0) * 1000
    if p.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed (exit {p.returncode})")
    return wall, p.stdout

def ours(*args):
    wall, out = timed([wine, bench, *args])
    m = re.search(r"ms ([\d.]+) size (\d+)", out)
    if not m:
        raise SystemExit(f"snapshot_bench.exe {args[0]}: no figures")
    return wall, float(m.group(1)), int(m.group(2))

REGEDIT = [wine, "regedit", "/e"]
# As a shell passes it: find itself reads the backslash and "n" as a line break.
FIND = ["find", tree, "-printf", "%p %s %T@\\n"]

def regedit(n):
    return timed(REGEDIT + [win(f"{work}/regedit-{n}.reg")])[0]

def find(n):
    with open(f"{work}/find-{n}.txt", "w") as out:
        return timed(FIND, out)[0]

# Warm-up: the prefix's first use of every library and a cold disk cache.
ours("reg", win(f"{work}/reg-w"))
regedit("w")
ours("dir", "t:\\", win(f"{work}/dir-w"))
find("w")

print(f"load before: {load()}", flush=True)
reg_wall, reg_job, rege, dir_wall, dir_job, fnd = [], [], [], [], [], []
for n in range(runs):
    # Each pair in turns, ours first in even runs.
    for side in ((0, 1) if n % 2 == 0 else (1, 0)):
        if side == 0:
            w, j, reg_size = ours("reg", win(f"{work}/reg-{n}"))
            reg_wall.append(w); reg_job.append(j)
        else:
            rege.append(regedit(n))
    for side in ((0, 1) if n % 2 == 0 else (1, 0)):
        if side == 0:
            w, j, dir_size = ours("dir", "t:\\", win(f"{work}/dir-{n}"))
            dir_wall.append(w); dir_job.append(j)
        else:
            fnd.append(find(n))
print(f"load after: {load()}", flush=True)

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

def reg_counts(lines):
    keys = sum(1 for l in lines if l.startswith("["))
    values = sum(1 for l in lines if l.startswith('"') or l.startswith("@="))
    return keys, values

med = statistics.median
snap = open(f"{work}/reg-0", "rb").read().split(b"\r\n")
our_keys = sum(1 for l in snap if len(l) > 1 and l[1:2] == b"0")
our_values = sum(1 for l in snap if len(l) > 1 and l[1:2] == b"1")
theirs = open(f"{work}/regedit-0.reg", encoding="utf-16").read().splitlines()
their_keys, their_values = reg_counts(theirs)
hives = sorted({l[1:].split("\\")[0].rstrip("]") for l in theirs if l.startswith("[")})
dir_lines = sum(1 for _ in open(f"{work}/dir-0", "rb"))
find_lines = sum(1 for _ in open(f"{work}/find-0.txt", "rb"))
print(f"snapshot_bench.sh: {runs} runs each, medians in ms (a shared machine: expect noise)")
print(f"registry  ours: {shlex.join([wine, bench, 'reg', win(work + '/reg-N')])}")
print(f"            {med(reg_wall):7.0f} process, {med(reg_job):7.0f} job; {our_keys} keys and hives, {our_values} values"
      f" (HKLM, HKU and HKCU), {reg_size} bytes")
print(f"          peer: WINEPREFIX={os.environ['WINEPREFIX']} {shlex.join(REGEDIT + [win(work + '/regedit-N.reg')])}")
print(f"            {med(rege):7.0f} process; {their_keys} keys, {their_values} values ({', '.join(hives)}),"
      f" {os.path.getsize(f'{work}/regedit-0.reg')} bytes")
print(f"          ratio ours/regedit: process {med(reg_wall) / med(rege):.2f}, job {med(reg_job) / med(rege):.2f}"
      f"  (target <= 1.0)")
print(f"disks     ours: {shlex.join([wine, bench, 'dir', 't:' + chr(92), win(work + '/dir-N')])}")
print(f"            {med(dir_wall):7.0f} process, {med(dir_job):7.0f} job ({dir_lines} lines, {dir_size} bytes)")
print(f"          peer: {shlex.join(FIND)} > {work}/find-N.txt")
print(f"            {med(fnd):7.0f} process ({find_lines} lines)")
print(f"          ratio ours/find: process {med(dir_wall) / med(fnd):.2f}, job {med(dir_job) / med(fnd):.2f}"
      f"  (target <= 2.0)")
print(f"compare   registry {med(cmp_reg):.0f}, disks {med(cmp_dir):.0f}, together {med(cmp_reg) + med(cmp_dir):.0f}"
      f"  (target < 1000)")
print(f"          older file in another order ({moved_reg} and {moved_dir} lines moved), sorted on load:"
      f" registry {med(fcmp_reg):.0f}, disks {med(fcmp_dir):.0f}")
PY
