#!/usr/bin/env bash
# Benchmark (not a test): 1,000 ICMP echoes of 56 bytes to 127.0.0.1, one
# after the other, sent by our ping component (ping_bench.exe: the
# TBrelPing the ping button uses, its Retry loop, one Wine process) and by
# iputils' ping in flood mode (one process, the next echo as soon as the
# reply is in), in alternating runs, both pinned to the same cores. Both
# are whole processes timed by the wall clock; Wine's start counts for us,
# as a user pays it. Our time inside the process is printed beside.
#   perf/ping_bench.sh [runs] [count]    (default 5 runs of 1000 echoes)
# Prints the commands, each run's seconds, the medians, the ratio (ours
# over ping's, goal <= 2.0) and the load before and after. Needs root
# (echo from Wine and ping -f).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
COUNT=${2:-1000}
CORES=${PRBW_BENCH_CORES:-4,5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target ping_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
trap 'wine_env_stop' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS COUNT=$COUNT CORES=$CORES BENCH="$BUILD_WIN/perf/ping_bench.exe" WINE64=$WINE64 \
  python3 - <<'PY'
import os, statistics, subprocess, time

runs, count, cores = int(os.environ["RUNS"]), int(os.environ["COUNT"]), os.environ["CORES"]
ours_cmd = ["taskset", "-c", cores, os.environ["WINE64"], os.environ["BENCH"], str(count), "127.0.0.1"]
peer_cmd = ["taskset", "-c", cores, "ping", "-f", "-c", str(count), "-q", "127.0.0.1"]
print("ours: " + " ".join(ours_cmd[:3]) + f" wine64 ping_bench.exe {count} 127.0.0.1  (one process)")
print("peer: " + " ".join(peer_cmd) + "  (one process)")

def timed(cmd):
    t0 = time.time()
    out = subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=600).stdout
    return time.time() - t0, out

a, inside, b = [], [], []
for i in range(runs):
    w1, out = timed(ours_cmd)
    replies, secs = out.split()
    w2, pout = timed(peer_cmd)
    received = [l for l in pout.splitlines() if "received" in l][0].split(",")[1].split()[0]
    a.append(w1); inside.append(float(secs)); b.append(w2)
    print(f"run {i + 1}: ours {replies} replies {w1:.3f} s ({float(secs):.3f} s inside), "
          f"ping {received} replies {w2:.3f} s", flush=True)
ma, mi, mb = statistics.median(a), statistics.median(inside), statistics.median(b)
print(f"median seconds: ours {ma:.3f} ({mi:.3f} inside the process), ping {mb:.3f}; "
      f"ratio {ma / mb:.2f} (goal <= 2.0; {mi / mb:.2f} inside)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
