#!/usr/bin/env bash
# Benchmark (not a test): the disk evaluation's scan plus duplicate list
# against jdupes -r -q and fdupes -r -q on one generated tree of small
# files with known duplicates, in one run. Theirs compare contents, ours
# name and size: the tree's duplicates have equal contents and every other
# file unique contents, so all three find the same groups. Our groups are
# checked against a python grouping by lower-case name and size.
#   perf/dupscan_bench.sh [files] [runs]      (default 200000 files, 3 runs)
# Prints each run's seconds (ours: the whole Wine process, and the scan and
# duplicate pass inside it), the medians and the ratios (goal: ours < 1).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FILES=${1:-200000}
RUNS=${2:-3}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target dupscan_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "$BUILD_WIN/dupbench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

WINEPREFIX=$PREFIX FILES=$FILES RUNS=$RUNS WORK=$WORK BENCH="$BUILD_WIN/perf/dupscan_bench.exe" WINE64=$WINE64 \
python3 - <<'PY'
import collections, os, random, statistics, subprocess, time

files, runs, work, wine = int(os.environ["FILES"]), int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
tree = os.path.join(work, "tree")
rnd = random.Random(19)
per_folder = 500
folders = max(1, files // per_folder)
made = []
t0 = time.time()
for d in range(folders):
    sub = os.path.join(tree, f"g{d % 20:02d}", f"d{d:05d}")
    os.makedirs(sub, exist_ok=True)
    for f in range(per_folder):
        if len(made) >= files:
            break
        if made and rnd.random() < 0.05:
            # A copy of an earlier file (same name, some in other case, same bytes).
            src_name, data = made[rnd.randrange(len(made))]
            name = src_name.upper() if rnd.random() < 0.3 else src_name
            if os.path.exists(os.path.join(sub, name)) or any(n.lower() == name.lower() for n in os.listdir(sub)):
                name, data = f"f{d}_{f}.dat", f"{d}/{f}".encode() * rnd.randint(1, 40)
        else:
            name, data = f"f{d}_{f}.dat", f"{d}/{f}".encode() * rnd.randint(1, 40)
        with open(os.path.join(sub, name), "wb") as out:
            out.write(data)
        made.append((name, data))
print(f"tree: {len(made)} files in {folders} folders, made in {time.time() - t0:.1f} s", flush=True)

# The reference grouping.
groups = collections.defaultdict(list)
for root, _, names in os.walk(tree):
    for n in names:
        p = os.path.join(root, n)
        groups[(n.lower(), os.path.getsize(p))].append(p)
want = {frozenset(v) for v in groups.values() if len(v) > 1}

out_file = os.path.join(work, "ours.txt")
win_tree = "Z:" + tree.replace("/", "\\")

def ours():
    t = time.time()
    line = subprocess.run([wine, os.environ["BENCH"], win_tree, "Z:" + out_file.replace("/", "\\")], check=True,
                          capture_output=True, text=True, timeout=3600).stdout.strip().splitlines()[-1]
    wall = time.time() - t
    f = line.split()
    return wall, float(f[1]) + float(f[3]), line

def tool(name):
    t = time.time()
    subprocess.run([name, "-r", "-q", tree], check=True, stdout=subprocess.DEVNULL, timeout=3600)
    return time.time() - t

a, inner, j, fd = [], [], [], []
for i in range(runs):
    wall, inside, line = ours()
    a.append(wall); inner.append(inside)
    j.append(tool("jdupes"))
    fd.append(tool("fdupes"))
    print(f"run {i + 1}: ours {wall:.2f} s (scan+dups in process {inside:.2f} s; {line}), "
          f"jdupes {j[-1]:.2f} s, fdupes {fd[-1]:.2f} s", flush=True)

got, cur = set(), []
for l in open(out_file, encoding="latin-1").read().split("\n"):
    if l:
        cur.append(os.path.join("/", l[3:].replace("\\", "/")) if l.startswith("Z:\\") else l)
    elif cur:
        got.add(frozenset(cur)); cur = []
ok = got == want
print(f"groups: ours {len(got)}, python {len(want)}, {'same' if ok else 'DIFFERENT'}")
ma, mi, mj, mf = (statistics.median(x) for x in (a, inner, j, fd))
print(f"median: ours {ma:.2f} s (in process {mi:.2f} s), jdupes {mj:.2f} s, fdupes {mf:.2f} s")
print(f"ratio ours/jdupes {ma / mj:.2f} (in process {mi / mj:.2f}), ours/fdupes {ma / mf:.2f} "
      f"(in process {mi / mf:.2f}) (goal < 1)")
if not ok:
    raise SystemExit(1)
PY
