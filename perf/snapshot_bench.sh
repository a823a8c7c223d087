#!/usr/bin/env bash
# Benchmark (not a test): the change monitor's snapshots beside the
# platform's own tools doing the same work, in one run.
#   perf/snapshot_bench.sh [runs] [files...]   (default 5 runs; trees of
#                                               20000 200000 1000000 files)
# Every process of the run (ours, the peers, Wine's server, desktop and X
# display) is pinned to the cores SNAPSHOT_BENCH_CPUS (default 6,7; empty
# for none), so a run on a shared machine can be repeated quiet.
#
# Directories: for each size a generated tree of 100 files to a leaf folder,
# three folder levels deep (made once and kept in the build tree under
# snapshot-bench-trees/; SNAPSHOT_BENCH_DROP=1 removes each tree once it is
# measured, for a disk short of room), mapped to a drive letter of the
# bench prefix. Ours is the console harness perf/snapshot_bench.exe "dir",
# which records the tree with the lister and recorder the snapshot switch
# (/SNAPSHOT) and the change monitor's view use, as a whole Wine process;
# the peer prints the same fields of every entry (level, size, time, name):
#   find TREE -printf '%d %s %T@ %f\n' > FILE
# Registry: our snapshot of HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and
# HKEY_USERS against one process of
#   wine64 regedit /e FILE
# which under Wine exports HKEY_LOCAL_MACHINE and HKEY_USERS: every key and
# value we record (HKEY_CURRENT_USER is the user's hive under HKEY_USERS,
# which ours walks a second time), each value's data written whole.
# Both sides are whole processes started once a run (Wine's start on ours
# as the user pays it; Wine's desktop held open between runs, see
# tools/desktop_keeper.cpp), each side's standard error to a file, one
# warm-up each, the order alternating; the medians, the ratios (whole
# process, and ours timed inside its process) and the load before and
# after each part are printed.
# Then the merge of two directory snapshots of the tree nearest 200000
# files and of two registry snapshots, and the same merge against a copy
# in another program's order (as the locale sorts: "_" before the
# letters), which is sorted on load. Uses its own prefix under the build
# tree. SNAPSHOT_BENCH_PARTS (default "dir reg compare") picks the parts.
# After each size one "dir-phases" run of ours prints where its time went:
# the lister against the rest of the recorder, and the floor under the
# lister (the same folders opened and listed through ntdll, nothing
# converted; the ratio no recorder under this Wine can go below).
# SNAPSHOT_BENCH_EXE=other/snapshot_bench.exe times another build of ours (a
# copy of an earlier one, for before and after figures; no phases then);
# SNAPSHOT_BENCH_BEFORE=other/snapshot_bench.exe adds an earlier build as a
# third side of the directory runs, in the same turns, its snapshot
# compared byte for byte with ours.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
shift || true
SIZES=${*:-20000 200000 1000000}
PARTS=${SNAPSHOT_BENCH_PARTS:-dir reg compare}
CPUS=${SNAPSHOT_BENCH_CPUS-6,7}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target snapshot_bench desktop_keeper >/dev/null
# From here on every process started inherits the cores.
[ -n "$CPUS" ] && taskset -cp "$CPUS" $$ >/dev/null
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
TREES=$BUILD_WIN/snapshot-bench-trees
mkdir -p "$TREES"
# One drive letter a size: t: for the first, u: for the second...
LETTERS=(t u v w x y)
n=0
for size in $SIZES; do
  drive=$PREFIX/dosdevices/${LETTERS[$n]}:
  if [ -e "$drive" ] && [ ! -L "$drive" ]; then
    echo "snapshot_bench.sh: $drive exists and is not a link" >&2
    exit 1
  fi
  ln -sfn "$TREES/$size" "$drive"
  n=$((n + 1))
done
trap 'rm -rf "$WORK"; for l in "${LETTERS[@]}"; do rm -f "$PREFIX/dosdevices/$l:"; done; wine_env_stop' EXIT

WINEPREFIX=$PREFIX WINEDEBUG=-all RUNS=$RUNS SIZES=$SIZES PARTS=$PARTS WORK=$WORK TREES=$TREES CPUS=$CPUS \
DROP=${SNAPSHOT_BENCH_DROP:-} BEFORE=${SNAPSHOT_BENCH_BEFORE:-} OTHER=${SNAPSHOT_BENCH_EXE:-} BENCH="${SNAPSHOT_BENCH_EXE:-$BUILD_WIN/perf/snapshot_bench.exe}" WINE64=$WINE64 \
python3 - <<'PY'
import filecmp, os, re, shlex, shutil, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
bench, trees, before = os.environ["BENCH"], os.environ["TREES"], os.environ["BEFORE"]
sizes = [int(s) for s in os.environ["SIZES"].split()]
parts = os.environ["PARTS"].split()
med = statistics.median

def win(path):
    return "Z:" + path.replace("/", "\\")

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

def make_tree(files):
    """Folders three levels deep, 100 files each, names and sizes of a few
    kinds (sizes set without writing data, so it costs no disk). Made once:
    the marker beside it says it is whole."""
    tree, done = f"{trees}/{files}", f"{trees}/{files}.done"
    if os.path.exists(done):
        return tree
    shutil.rmtree(tree, ignore_errors=True)
    t0 = time.time()
    kinds = ("Report %04d.txt", "img_%04d.JPG", "data%04d.bin", "Setup Notes %04d - Copy.doc", "x%d")
    made = folder = 0
    while made < files:
        leaf = os.path.join(tree, f"Folder{folder // 200:02d}", f"Sub{folder // 20 % 10:02d}", f"Leaf{folder % 20:02d}")
        os.makedirs(leaf)
        for i in range(min(100, files - made)):
            fd = os.open(os.path.join(leaf, kinds[i % len(kinds)] % (made + i)), os.O_CREAT | os.O_WRONLY, 0o644)
            os.ftruncate(fd, (made + i) * 37 % 65536)
            os.close(fd)
        made += min(100, files - made)
        folder += 1
    open(done, "w").close()
    print(f"tree of {files} files made in {time.time() - t0:.1f} s", flush=True)
    return tree

def timed(args, out=None):
    with open(f"{work}/stderr.txt", "a") as err:
        t0 = time.perf_counter()
        p = subprocess.run(args, stdout=out or subprocess.PIPE, stderr=err, text=True, timeout=3600)
        wall = (time.perf_counter() - t0) * 1000
    if p.returncode != 0:
        raise SystemExit(f"{' '.join(args)} failed (exit {p.returncode})")
    return wall, p.stdout

def ours(*args, exe=None):
    wall, out = timed([wine, exe or bench, *args])
    m = re.search(r"ms ([\d.]+) size (\d+)", out)
    if not m:
        raise SystemExit(f"snapshot_bench.exe {args[0]}: no figures")
    return wall, float(m.group(1)), int(m.group(2))

def alternate(*sides):
    """Runs each side once as a warm-up (the prefix's first use of every
    library, a cold disk cache), then in turns, the first side first in
    even runs and last in odd ones."""
    for side in sides:
        side(-1)
    for n in range(runs):
        for side in (sides if n % 2 == 0 else sides[::-1]):
            side(n)

cpus = os.environ["CPUS"]
# An earlier build (SNAPSHOT_BENCH_EXE) may not know "dir-phases".
phases = not os.environ["OTHER"]
print(f"snapshot_bench.sh: {runs} runs each, medians in ms; "
      f"{'pinned to cores ' + cpus if cpus else 'not pinned'} (a shared machine: expect noise)", flush=True)

# ---- Directories ----
FIND_FORMAT = "%d %s %T@ %f\\n"  # as a shell passes it: find itself reads "\n"
dir_ratios = []
compare_size = min(sizes, key=lambda s: abs(s - 200000))
for index, files in enumerate(sizes):
    if "dir" not in parts and not ("compare" in parts and files == compare_size):
        continue
    tree = make_tree(files)
    drive = "tuvwxy"[index] + ":\\"
    FIND = ["find", tree, "-printf", FIND_FORMAT]
    walls, jobs, fnd, size = [], [], [], [0]
    old_walls, old_jobs = [], []
    def our_dir(n):
        w, j, size[0] = ours("dir", drive, win(f"{work}/dir-{files}-{n}"))
        if n >= 0:
            walls.append(w); jobs.append(j)
    def before_dir(n):
        w, j, _ = ours("dir", drive, win(f"{work}/before-{files}"), exe=before)
        if n >= 0:
            old_walls.append(w); old_jobs.append(j)
        if not filecmp.cmp(f"{work}/before-{files}", f"{work}/dir-{files}--1", shallow=False):
            raise SystemExit(f"the earlier build's snapshot of {files} files differs from ours")
    def find(n):
        with open(f"{work}/find-{files}-{n}.txt", "w") as out:
            w = timed(FIND, out)[0]
        if n >= 0:
            fnd.append(w)
    load_before = load()
    if "dir" in parts:
        alternate(our_dir, find, *([before_dir] if before else []))
    else:
        for n in range(runs):
            our_dir(n)
    load_after = load()
    if "dir" in parts:
        dir_lines = sum(1 for _ in open(f"{work}/dir-{files}-0", "rb"))
        find_lines = sum(1 for _ in open(f"{work}/find-{files}-0.txt", "rb"))
        find_bytes = os.path.getsize(f"{work}/find-{files}-0.txt")
        ratio = med(walls) / med(fnd)
        dir_ratios.append((files, ratio, med(jobs) / med(fnd)))
        print(f"disks, {files} files  load before {load_before}, after {load_after}")
        print(f"  ours: {shlex.join([wine, bench, 'dir', drive, win(work + '/dir-N')])}")
        print(f"    {med(walls):8.0f} process, {med(jobs):8.0f} job ({dir_lines} lines, {size[0]} bytes)")
        print(f"  peer: {shlex.join(FIND)} > {work}/find-N.txt")
        print(f"    {med(fnd):8.0f} process ({find_lines} lines, {find_bytes} bytes)")
        if before:
            print(f"  before: {shlex.join([wine, before, 'dir', drive, win(work + '/before-N')])}"
                  f" (its snapshot checked byte for byte against ours)")
            print(f"    {med(old_walls):8.0f} process, {med(old_jobs):8.0f} job;"
                  f" ratio to find: process {med(old_walls) / med(fnd):.2f}, job {med(old_jobs) / med(fnd):.2f}")
        print(f"  ratio ours/find: process {ratio:.2f}, job {med(jobs) / med(fnd):.2f}  (target <= 2.0)", flush=True)
        if phases:
            # Where ours spends its time, once: the lister against the rest,
            # and the floor under the lister (Wine's own listing).
            out = timed([wine, bench, "dir-phases", drive, win(f"{work}/phases")])[1]
            os.remove(f"{work}/phases")
            for line in out.splitlines()[:2]:
                print(f"  {line}  (find {med(fnd):.0f})" if line.startswith("floor") else f"  {line}")
    if files != compare_size:
        for n in range(-1, runs):
            for f in (f"{work}/dir-{files}-{n}", f"{work}/find-{files}-{n}.txt", f"{work}/before-{files}"):
                if os.path.exists(f):
                    os.remove(f)
    if os.environ["DROP"]:
        shutil.rmtree(tree)
        os.remove(f"{trees}/{files}.done")
if dir_ratios:
    r = [p for _, p, _ in dir_ratios]
    print("disks, process ratio by size: " + ", ".join(f"{f}: {p:.2f}" for f, p, _ in dir_ratios) +
          f"  (spread {max(r) - min(r):.2f})", flush=True)

# ---- Registry ----
REGEDIT = [wine, "regedit", "/e"]
if "reg" in parts or "compare" in parts:
    reg_wall, reg_job, rege, reg_size = [], [], [], [0]
    def our_reg(n):
        w, j, reg_size[0] = ours("reg", win(f"{work}/reg-{n}"))
        if n >= 0:
            reg_wall.append(w); reg_job.append(j)
    def regedit(n):
        w = timed(REGEDIT + [win(f"{work}/regedit-{n}.reg")])[0]
        if n >= 0:
            rege.append(w)
    load_before = load()
    if "reg" in parts:
        alternate(our_reg, regedit)
    else:
        for n in range(runs):
            our_reg(n)
    load_after = load()
if "reg" in parts:
    def reg_counts(lines):
        keys = sum(1 for l in lines if l.startswith("["))
        values = sum(1 for l in lines if l.startswith('"') or l.startswith("@="))
        return keys, values
    snap = open(f"{work}/reg-0", "rb").read().split(b"\r\n")
    our_keys = sum(1 for l in snap if len(l) > 1 and l[1:2] == b"0")
    our_values = sum(1 for l in snap if len(l) > 1 and l[1:2] == b"1")
    theirs = open(f"{work}/regedit-0.reg", encoding="utf-16").read().splitlines()
    their_keys, their_values = reg_counts(theirs)
    hives = sorted({l[1:].split("\\")[0].rstrip("]") for l in theirs if l.startswith("[")})
    print(f"registry  load before {load_before}, after {load_after}")
    print(f"  ours: {shlex.join([wine, bench, 'reg', win(work + '/reg-N')])}")
    print(f"    {med(reg_wall):8.0f} process, {med(reg_job):8.0f} job; {our_keys} keys and hives, {our_values} values"
          f" (HKLM, HKU and HKCU), {reg_size[0]} bytes")
    print(f"  peer: WINEPREFIX={os.environ['WINEPREFIX']} {shlex.join(REGEDIT + [win(work + '/regedit-N.reg')])}")
    print(f"    {med(rege):8.0f} process; {their_keys} keys, {their_values} values ({', '.join(hives)}),"
          f" {os.path.getsize(f'{work}/regedit-0.reg')} bytes")
    print(f"  ratio ours/regedit: process {med(reg_wall) / med(rege):.2f}, job {med(reg_job) / med(rege):.2f}"
          f"  (target <= 1.0)", flush=True)

# ---- Merges ----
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

if "compare" in parts:
    dirs = f"{work}/dir-{compare_size}"
    cmp_reg, cmp_dir, fcmp_reg, fcmp_dir = [], [], [], []
    moved_reg = foreign(f"{work}/reg-0", f"{work}/freg-0", True)
    moved_dir = foreign(f"{dirs}-0", f"{dirs}-f0", False)
    for n in range(runs):
        for kind, base, times, ftimes in (("reg", f"{work}/reg", cmp_reg, fcmp_reg), ("dir", dirs, cmp_dir, fcmp_dir)):
            older = base + "-0"
            reordered = f"{work}/freg-0" if kind == "reg" else f"{dirs}-f0"
            _, ms, found = ours(f"compare-{kind}", win(older), win(f"{base}-{n}"))
            _, fms, ffound = ours(f"compare-{kind}", win(reordered), win(f"{base}-{n}"))
            if ffound != found:
                raise SystemExit(f"compare-{kind}: {ffound} changes against the reordered copy, {found} against ours")
            times.append(ms)
            ftimes.append(fms)
    print(f"compare   registry {med(cmp_reg):.0f}, disks ({compare_size} files) {med(cmp_dir):.0f},"
          f" together {med(cmp_reg) + med(cmp_dir):.0f}  (target < 1000)")
    print(f"          older file in another order ({moved_reg} and {moved_dir} lines moved), sorted on load:"
          f" registry {med(fcmp_reg):.0f}, disks {med(fcmp_dir):.0f}")
PY
