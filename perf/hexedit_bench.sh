#!/usr/bin/env bash
# Benchmark (not a test): the hex editor opening a file, changing one byte
# and saving it with a backup (three whole copies: the working copy, the
# backup, the saved file) against cp making the same three copies of the
# same file, in one run.
#   perf/hexedit_bench.sh [MiB] [runs]      (default 1024 MiB, 5 runs)
# HEXEDIT_BENCH_EXE=other/hexedit_bench.exe times another build of ours (a
# copy of an earlier one, for before and after figures).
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

def ours():
    out = subprocess.run([wine, os.environ["BENCH"], "Z:" + big.replace("/", "\\")], check=True,
                         capture_output=True, text=True, timeout=1800).stdout
    lines = out.strip().splitlines()
    words = lines[-2].split() if len(lines) > 1 else []
    steps.append({words[i]: float(words[i + 1]) for i in range(0, len(words) - 1, 2)})
    return float(lines[-1])

def cp():
    t0 = time.time()
    subprocess.run(["cp", big, big + ".work"], check=True)
    subprocess.run(["cp", big, os.path.join(work, "big.bak")], check=True)
    subprocess.run(["cp", big + ".work", big], check=True)
    t = time.time() - t0
    os.remove(big + ".work")
    return t

a, b = [], []
for i in range(runs):
    a.append(ours())
    b.append(cp())
    detail = ", ".join(f"{k} {v:.2f}" for k, v in steps[-1].items())
    print(f"run {i + 1}: hex editor {a[-1]:.2f} s ({detail}), cp {b[-1]:.2f} s", flush=True)
ma, mb = statistics.median(a), statistics.median(b)
if steps[0]:
    print("median steps: " + ", ".join(f"{k} {statistics.median(s[k] for s in steps):.2f} s" for k in steps[0]))
print(f"median: hex editor {ma:.2f} s, cp {mb:.2f} s, ratio {ma / mb:.2f} (goal <= 1.5)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
