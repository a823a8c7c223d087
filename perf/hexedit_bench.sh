#!/usr/bin/env bash
# Benchmark (not a test): the hex editor opening a file, changing one byte
# and saving it with a backup (three whole copies: the working copy, the
# backup, the saved file) against cp making the same three copies of the
# same file, in one run.
#   perf/hexedit_bench.sh [MiB] [runs]      (default 1024 MiB, 5 runs)
# Prints each run's seconds, the medians and their ratio (goal <= 1.5).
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

WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK BENCH="$BUILD_WIN/perf/hexedit_bench.exe" WINE64=$WINE64 python3 - <<'PY'
import os, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
big = os.path.join(work, "big.dat")

def ours():
    out = subprocess.run([wine, os.environ["BENCH"], "Z:" + big.replace("/", "\\")], check=True,
                         capture_output=True, text=True, timeout=1800).stdout
    return float(out.strip().splitlines()[-1])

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
    print(f"run {i + 1}: hex editor {a[-1]:.2f} s, cp {b[-1]:.2f} s", flush=True)
ma, mb = statistics.median(a), statistics.median(b)
print(f"median: hex editor {ma:.2f} s, cp {mb:.2f} s, ratio {ma / mb:.2f} (goal <= 1.5)")
PY
