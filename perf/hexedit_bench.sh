#!/usr/bin/env bash
# Benchmark (not a test): the hex editor opening a file, changing one byte
# and saving it with a backup, against the same file work done by plain
# tools, in one run. Ours copies the file to its working copy, writes the
# saved file beside the original and flushes it, links the original as the
# backup and moves the saved file over it; the peer does exactly that:
#   cp F F.work; cp F.work F.tmp; sync F.tmp; ln F F.stage; mv F.stage F.bak;
#   mv F.tmp F; rm F.work
#   perf/hexedit_bench.sh [MiB] [runs]      (default 1024 MiB, 5 runs)
# HEXEDIT_BENCH_EXE=other/hexedit_bench.exe times another build of ours (a
# copy of an earlier one, for before and after figures).
# Both sides are whole processes (ours: wine64 hexedit_bench.exe FILE).
# Prints each run's seconds (ours by step: open, change, save, close), the
# medians and their ratio (goal <= 1.5), and the load average before and
# after.
# Uses its own prefix and a scratch folder under the build tree.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
MIB=${1:-1024}
RUNS=${2:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target hexedit_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "$BUILD_WIN/hexbench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT
head -c $((MIB * 1024 * 1024)) /dev/urandom > "$WORK/big.dat"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK BENCH="${HEXEDIT_BENCH_EXE:-$BUILD_WIN/perf/hexedit_bench.exe}" WINE64=$WINE64 python3 - <<'PY'
import os, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
big = os.path.join(work, "big.dat")

steps = []

inside = []

def ours():
    # A whole process, as the peer's commands are: Wine's start and exit count.
    t0 = time.time()
    out = subprocess.run([wine, os.environ["BENCH"], "Z:" + big.replace("/", "\\")], check=True,
                         capture_output=True, text=True, timeout=1800).stdout
    wall = time.time() - t0
    lines = out.strip().splitlines()
    words = lines[-2].split() if len(lines) > 1 else []
    steps.append({words[i]: float(words[i + 1]) for i in range(0, len(words) - 1, 2)})
    inside.append(float(lines[-1]))
    return wall

bak = os.path.join(work, "big.bak")
PEER = (f"cp {big} {big}.work; cp {big}.work {big}.tmp; sync {big}.tmp; ln {big} {big}.stage; "
        f"mv {big}.stage {bak}; mv {big}.tmp {big}; rm {big}.work")

def cp():
    # Ours leaves the previous backup to be replaced: so does the peer.
    t0 = time.time()
    for cmd in (["cp", big, big + ".work"], ["cp", big + ".work", big + ".tmp"], ["sync", big + ".tmp"],
                ["ln", big, big + ".stage"], ["mv", big + ".stage", bak], ["mv", big + ".tmp", big],
                ["rm", big + ".work"]):
        subprocess.run(cmd, check=True)
    return time.time() - t0

print(f"peer: {PEER}")

a, b = [], []
for i in range(runs):
    a.append(ours())
    b.append(cp())
    detail = ", ".join(f"{k} {v:.2f}" for k, v in steps[-1].items())
    print(f"run {i + 1}: hex editor {a[-1]:.2f} s whole process ({inside[-1]:.2f} s inside: {detail}), "
          f"same work by plain tools {b[-1]:.2f} s", flush=True)
ma, mb = statistics.median(a), statistics.median(b)
if steps[0]:
    print("median steps: " + ", ".join(f"{k} {statistics.median(s[k] for s in steps):.2f} s" for k in steps[0]))
print(f"median of {runs}: hex editor {ma:.2f} s whole process ({statistics.median(inside):.2f} s inside), "
      f"plain tools {mb:.2f} s, ratio {ma / mb:.2f} (goal <= 1.5)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
