#!/usr/bin/env bash
# Benchmark (not a test): the benchmark panel's kernels against their
# natural peers, in alternating runs, one pass of all three:
# 1. Disk: the panel's write and read tests (disk_bench.exe, one Wine
#    process a test, the figure the test itself reports) against dd doing
#    the same transfers on the same filesystem (64 KiB blocks, 160 of
#    them, the write flushed at its end; the read from the page cache,
#    as ours reads the file it has just written and flushed), dd's own
#    figure. Goal: ours within 25 % of dd's.
# 2. The math suite's quick sort of its 70,000 strings of 70 letters, as
#    a whole program reading them from a file and writing them sorted
#    (sort_tool: native, and under Wine where Wine's start counts),
#    against LC_ALL=C sort of the same file. Goal: ratio <= 1.0.
# 3. Whetstone and Dhrystone of the Wine build against a native build of
#    the same sources (optimised, no sanitizers), each figure as the
#    benchmark reports it. Goal: Wine over native >= 0.8.
#   perf/benchmarks_bench.sh [runs]     (default 5)
# PRBW_BENCH_CPU=2 pins every process of both sides to that processor.
# Prints the peers' commands, every run's figures, the medians, the ratios
# and the load average before and after.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target kernels_bench sort_tool disk_bench >/dev/null
BENCH_TREE=${PRBW_BUILD:-$ROOT/build}/native-bench
CC=clang CXX=clang++ _prbw_configure "$BENCH_TREE" -S "$ROOT" -B "$BENCH_TREE" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_TREE" -j"$JOBS" --target kernels_bench sort_tool >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "$BUILD_WIN/benchmarks.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK WINE64=$WINE64 WIN="$BUILD_WIN/perf" NATIVE="$BENCH_TREE/perf" \
  CPU=${PRBW_BENCH_CPU:-} python3 - <<'PY'
import os, re, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
win, native, cpu = os.environ["WIN"], os.environ["NATIVE"], os.environ["CPU"]
pin = ["taskset", "-c", cpu] if cpu else []
zwork = "Z:" + work.replace("/", "\\")

def run(cmd, out=subprocess.DEVNULL):
    t0 = time.time()
    r = subprocess.run(pin + cmd, stdout=out, stderr=subprocess.PIPE, check=True, timeout=600)
    return time.time() - t0, r

def med(v):
    return statistics.median(v)

# 1. Disk.
kib = 10485760 / 1024
dd_file = os.path.join(work, "dd.tmp")
dd_write = ["dd", "if=/dev/zero", f"of={dd_file}", "bs=64k", "count=160", "conv=fsync"]
dd_read = ["dd", f"if={dd_file}", "of=/dev/null", "bs=64k"]
print("1. disk, on the filesystem of", work)
print(f"   ours:  wine64 disk_bench.exe {zwork} write|read  (the panel's test; its own figure)")
print(f"   peer:  {' '.join(dd_write)}")
print(f"   peer:  {' '.join(dd_read)}  (dd's own figures)")

def dd_rate(r):
    secs = float(re.search(r"copied, ([\d.e-]+) s", r.stderr.decode()).group(1))
    return kib / secs

def ours_rate(kind):
    _, r = run([wine, os.path.join(win, "disk_bench.exe"), zwork, kind], subprocess.PIPE)
    return float(r.stdout.split()[0])

ow, orr, dw, dr = [], [], [], []
for i in range(runs):
    ow.append(ours_rate("write"))
    _, r = run(dd_write)
    dw.append(dd_rate(r))
    orr.append(ours_rate("read"))
    _, r = run(dd_read)
    dr.append(dd_rate(r))
    os.remove(dd_file)
    print(f"   run {i + 1}: write ours {ow[-1]:.0f} dd {dw[-1]:.0f} kb/s; read ours {orr[-1]:.0f} dd {dr[-1]:.0f} kb/s",
          flush=True)
print(f"   median kb/s: write ours {med(ow):.0f} dd {med(dw):.0f} ratio {med(ow) / med(dw):.2f}; "
      f"read ours {med(orr):.0f} dd {med(dr):.0f} ratio {med(orr) / med(dr):.2f}  (goal 0.75 .. 1.25)")

# 2. Quick sort.
strings = os.path.join(work, "strings.txt")
with open(strings, "w") as f:
    subprocess.run([os.path.join(native, "sort_tool"), "--make", "70000", "1"], stdout=f, check=True)
sort_cmd = ["sort", strings]
env_c = dict(os.environ, LC_ALL="C")
print("2. quick sort of 70,000 strings of 70 letters from a file, written sorted to a file")
print(f"   ours:  {os.path.join(native, 'sort_tool')} {strings} > out  (native, one process)")
print(f"   ours:  wine64 sort_tool.exe {zwork}\\strings.txt > out  (Wine, one process)")
print(f"   peer:  LC_ALL=C {' '.join(sort_cmd)} > out  (one process)")
sn, sw, sp = [], [], []
outs = [os.path.join(work, n) for n in ("native.txt", "wine.txt", "sort.txt")]
for i in range(runs):
    with open(outs[0], "w") as f:
        sn.append(run([os.path.join(native, "sort_tool"), strings], f)[0])
    with open(outs[1], "w") as f:
        sw.append(run([wine, os.path.join(win, "sort_tool.exe"), zwork + "\\strings.txt"], f)[0])
    with open(outs[2], "w") as f:
        t0 = time.time()
        subprocess.run(pin + sort_cmd, stdout=f, check=True, env=env_c)
        sp.append(time.time() - t0)
    print(f"   run {i + 1}: ours native {sn[-1]:.3f} s, ours Wine {sw[-1]:.3f} s, sort {sp[-1]:.3f} s", flush=True)
same = all(open(o, "rb").read() == open(outs[2], "rb").read() for o in outs[:2])
print(f"   outputs identical: {same}")
print(f"   median s: ours native {med(sn):.3f}, ours Wine {med(sw):.3f}, sort {med(sp):.3f}; "
      f"ratio native/sort {med(sn) / med(sp):.2f}, Wine/sort {med(sw) / med(sp):.2f}  (goal <= 1.0)")

# 3. Whetstone and Dhrystone, Wine against native.
print("3. Whetstone and Dhrystone: the same sources built for Wine and natively (Release), one run a process")
print(f"   ours:  wine64 kernels_bench.exe 1")
print(f"   peer:  {os.path.join(native, 'kernels_bench')} 1")
fig = re.compile(r"median: whetstone ([\d.]+) dhrystones/s ([\d.]+)")
ww, wd, nw, nd = [], [], [], []
for i in range(runs):
    _, r = run([wine, os.path.join(win, "kernels_bench.exe"), "1"], subprocess.PIPE)
    m = fig.search(r.stdout.decode())
    ww.append(float(m.group(1))); wd.append(float(m.group(2)))
    _, r = run([os.path.join(native, "kernels_bench"), "1"], subprocess.PIPE)
    m = fig.search(r.stdout.decode())
    nw.append(float(m.group(1))); nd.append(float(m.group(2)))
    print(f"   run {i + 1}: Whetstone Wine {ww[-1]:.0f} native {nw[-1]:.0f}; "
          f"Dhrystones/s Wine {wd[-1]:.0f} native {nd[-1]:.0f}", flush=True)
print(f"   median: Whetstone Wine {med(ww):.0f} native {med(nw):.0f} ratio {med(ww) / med(nw):.2f}; "
      f"Dhrystones/s Wine {med(wd):.0f} native {med(nd):.0f} ratio {med(wd) / med(nd):.2f}  (goal >= 0.8)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
