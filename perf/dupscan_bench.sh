#!/usr/bin/env bash
# Benchmark (not a test): the disk evaluation's scan plus duplicate list on
# one generated tree of small files with known duplicates, in one run,
# against:
#   - find + awk: one find -printf piped into one awk grouping by lower-case
#     name and size and printing the groups: exactly our work (the same
#     peer);
#   - jdupes -r -q and fdupes -r -q: the natural peers, which also compare
#     contents. The tree's duplicates have equal contents and every other
#     file unique contents, so all find the same groups.
# Ours runs twice a run: dupscan_bench, the scan on the program's own
# thread ("ours"), and dupscan_thread_bench, the scan on the view's thread
# ("ours/thread"), whose synchronisation window makes the process a GUI
# one: user32's set-up, and under Wine the desktop process (explorer.exe),
# which it starts when none runs.
# Every side is whole processes started once a run (ours: one Wine process,
# with Wine's start, beside a persistent wineserver, as the tree's scripts
# keep one), alternating, each writing its groups to a file. Our groups and
# find + awk's are checked against a python grouping.
#   perf/dupscan_bench.sh [files] [runs]      (default 200000 files, 5 runs)
# DUPSCAN_BENCH_EXE=other/dupscan_bench.exe and
# DUPSCAN_THREAD_BENCH_EXE=other/dupscan_thread_bench.exe time other builds
# of ours (copies of earlier ones, for before and after figures).
# Prints the exact commands, each run's seconds (ours: the whole Wine
# process, and the scan and duplicate pass inside it) and peak memory, the
# medians, the ratios (goals: ours <= 1.5x find + awk; peak memory of the
# scan on the view's thread, with the desktop it starts, <= jdupes'), and
# the load average before and after.
# Peak memory is each process's maximum resident set (GNU time's %M, every
# side started under it alike); find + awk counts both processes of the
# pipe, summed. Ours counts the Wine process (loader, our program and the
# DLLs it maps). The session's wineserver and service processes, started
# before the runs, are not counted; what the session's processes grew by
# over our run (the desktop process when the run started it) is printed
# beside, and added in the "with the desktop" figure.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FILES=${1:-200000}
RUNS=${2:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target dupscan_bench dupscan_thread_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "$BUILD_WIN/dupbench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX FILES=$FILES RUNS=$RUNS WORK=$WORK WINE64=$WINE64 \
BENCH="${DUPSCAN_BENCH_EXE:-$BUILD_WIN/perf/dupscan_bench.exe}" \
THREAD_BENCH="${DUPSCAN_THREAD_BENCH_EXE:-$BUILD_WIN/perf/dupscan_thread_bench.exe}" \
python3 - <<'PY'
import collections, os, random, shlex, statistics, subprocess, time

files, runs, work, wine = int(os.environ["FILES"]), int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
if runs < 5:
    raise SystemExit("dupscan_bench: at least 5 runs for a median")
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

def win(path):
    return "Z:" + path.replace("/", "\\")

ours_out, thread_out = os.path.join(work, "ours.txt"), os.path.join(work, "thread.txt")
awk_out = os.path.join(work, "findawk.txt")
ours_cmd = [wine, os.environ["BENCH"], win(tree), win(ours_out)]
thread_cmd = [wine, os.environ["THREAD_BENCH"], win(tree), win(thread_out)]
find_cmd = ["find", tree, "-type", "f", "-printf", r"%s\t%f\t%p\n"]
# Groups by size and lower-case name; each group's paths, then an empty line.
awk_cmd = ["awk", "-F", "\t",
           '{ k = $1 SUBSEP tolower($2); n[k]++; p[k] = p[k] $3 "\\n" } '
           'END { for (k in n) if (n[k] > 1) printf "%s\\n", p[k] }']
jdupes_cmd = ["jdupes", "-r", "-q", tree]
fdupes_cmd = ["fdupes", "-r", "-q", tree]
print("ours:        " + shlex.join(ours_cmd))
print("ours/thread: " + shlex.join(thread_cmd))
print("find+awk:    " + shlex.join(find_cmd) + " | " + shlex.join(awk_cmd) + " > " + shlex.quote(awk_out))
print("jdupes:      " + shlex.join(jdupes_cmd) + " > /dev/null")
print("fdupes:      " + shlex.join(fdupes_cmd) + " > /dev/null", flush=True)

def session_rss_kib():
    # Resident KiB of the prefix's wineserver and the session's Wine processes.
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"WINEPREFIX={os.environ['WINEPREFIX']}".encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/status") as f:
                total += next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
        except (OSError, StopIteration):
            pass
    return total

# Each process runs under GNU time, which reports its peak: a child of
# python itself would carry python's resident set from before its exec.
def timed(cmd, name):
    return ["/usr/bin/time", "-f", "%M", "-o", os.path.join(work, name + ".rss")] + cmd

def waited(proc, name):
    # Seconds are taken by the caller; this gives (exit code, peak KiB).
    proc.wait()
    with open(os.path.join(work, name + ".rss")) as f:
        return proc.returncode, int(f.read().split()[-1])

inner = {"ours": [], "ours/thread": []}
growth = {"ours": [], "ours/thread": []}

def ours(name, cmd):
    before = session_rss_kib()
    with open(os.path.join(work, "ours.log"), "w+") as log:
        t = time.time()
        p = subprocess.Popen(timed(cmd, "ours"), stdout=log, stderr=subprocess.DEVNULL)
        rc, kib = waited(p, "ours")
        wall = time.time() - t
        log.seek(0)
        line = log.read().strip().splitlines()[-1]
    if rc:
        raise SystemExit(f"{name} failed with {rc}")
    growth[name].append(max(0, session_rss_kib() - before))
    f = line.split()
    inner[name].append(float(f[1]) + float(f[3]))
    return wall, kib, f"in process {inner[name][-1]:.2f} s, session grew {growth[name][-1] / 1024:.1f} MiB"

def find_awk():
    with open(awk_out, "w") as out:
        t = time.time()
        fp = subprocess.Popen(timed(find_cmd, "find"), stdout=subprocess.PIPE)
        ap = subprocess.Popen(timed(awk_cmd, "awk"), stdin=fp.stdout, stdout=out)
        fp.stdout.close()
        rf, kf = waited(fp, "find")
        ra, ka = waited(ap, "awk")
        wall = time.time() - t
    if rf or ra:
        raise SystemExit(f"find+awk failed with {rf}, {ra}")
    return wall, kf + ka, f"find {kf / 1024:.1f} MiB + awk {ka / 1024:.1f} MiB"

def tool(cmd):
    t = time.time()
    p = subprocess.Popen(timed(cmd, cmd[0]), stdout=subprocess.DEVNULL)
    rc, kib = waited(p, cmd[0])
    wall = time.time() - t
    if rc:
        raise SystemExit(f"{cmd[0]} failed with {rc}")
    return wall, kib, ""

sides = [("ours", lambda: ours("ours", ours_cmd)), ("find+awk", find_awk),
         ("jdupes", lambda: tool(jdupes_cmd)), ("ours/thread", lambda: ours("ours/thread", thread_cmd)),
         ("fdupes", lambda: tool(fdupes_cmd))]
secs = {n: [] for n, _ in sides}
mems = {n: [] for n, _ in sides}
for i in range(runs):
    parts = []
    for name, run in sides:
        wall, kib, note = run()
        secs[name].append(wall)
        mems[name].append(kib / 1024)
        parts.append(f"{name} {wall:.2f} s {kib / 1024:.1f} MiB" + (f" ({note})" if note else ""))
    print(f"run {i + 1}: " + ", ".join(parts), flush=True)

def read_groups(path, to_unix):
    got, cur = set(), []
    for l in open(path, encoding="latin-1").read().split("\n"):
        if l:
            cur.append(to_unix(l))
        elif cur:
            got.add(frozenset(cur)); cur = []
    if cur:
        got.add(frozenset(cur))
    return got

unix = lambda l: os.path.join("/", l[3:].replace("\\", "/")) if l.startswith("Z:\\") else l
got, got_thread, got_awk = read_groups(ours_out, unix), read_groups(thread_out, unix), read_groups(awk_out, str)
# Both of ours also list them in the same order, byte for byte.
ok = got == want and got_thread == want and got_awk == want and \
    open(ours_out, "rb").read() == open(thread_out, "rb").read()
print(f"groups: ours {len(got)}, ours/thread {len(got_thread)}, find+awk {len(got_awk)}, python {len(want)}, "
      f"{'same' if ok else 'DIFFERENT'}")
med = {n: statistics.median(v) for n, v in secs.items()}
mem = {n: statistics.median(v) for n, v in mems.items()}
print("median seconds: " + ", ".join(f"{n} {med[n]:.2f}" for n in secs) +
      "; in process: " + ", ".join(f"{n} {statistics.median(v):.2f}" for n, v in inner.items()))
print("median peak MiB: " + ", ".join(f"{n} {mem[n]:.1f}" for n in mems) + "; session growth over the run: " +
      ", ".join(f"{n} {statistics.median(v) / 1024:.1f}" for n, v in growth.items()))
desktop = statistics.median(m + g / 1024 for m, g in zip(mems["ours/thread"], growth["ours/thread"]))
for n in ("ours", "ours/thread"):
    print(f"{n}: ratio to find+awk {med[n] / med['find+awk']:.2f} (same work; goal <= 1.5), "
          f"to jdupes {med[n] / med['jdupes']:.2f}, to fdupes {med[n] / med['fdupes']:.2f} "
          f"(natural peers, which also read contents)")
    print(f"{n}: peak memory to jdupes {mem[n] / mem['jdupes']:.2f}, to fdupes "
          f"{mem[n] / mem['fdupes']:.2f}, to find+awk {mem[n] / mem['find+awk']:.2f}")
# The memory goal is the running program's: the scan on the view's thread,
# with the desktop that thread's window makes Wine start.
print(f"memory goal: ours/thread with the desktop it started {desktop:.1f} MiB, to jdupes "
      f"{desktop / mem['jdupes']:.2f} (goal <= 1)")
if not ok:
    raise SystemExit(1)
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
