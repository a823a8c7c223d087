#!/usr/bin/env bash
# Benchmark (not a test): 1,000 ICMP echoes of 56 bytes to 127.0.0.1, one
# after the other, each waiting for its reply before the next goes out.
# Ours: ping_bench.exe (the TBrelPing the ping button uses, its Retry
# loop, one Wine process). The peer doing the same work: a python loop
# over one raw ICMP socket (perf/icmp_echo_loop.py, one process, one echo
# in flight). For reference iputils' ping in flood mode too, which sends
# the next echo at once when the reply is in and needs no interpreter.
# Where our time goes: perf/icmp_floor.exe sends the same echoes by a bare
# loop of IcmpSendEcho calls under the same Wine (no window, no class of
# ours): its time is the system's share of ours.
# All are whole processes timed by the wall clock, in alternating runs,
# pinned to the same cores; Wine's start counts for us, as a user pays it
# (with the session's desktop held, as tools/wine-env.sh holds it).
# The time each process measures inside itself is printed beside.
#   perf/ping_bench.sh [runs] [count]    (default 5 runs of 1000 echoes)
# Prints the exact commands, each run's seconds, the medians, the ratios
# (ours over the python loop: goal <= 2.0; over ping -f; over the bare
# loop under Wine) and the load
# before and after. Needs root (echo from Wine, raw sockets, ping -f).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
COUNT=${2:-1000}
CORES=${PRBW_BENCH_CORES:-4,5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target ping_bench icmp_floor desktop_keeper >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
trap 'wine_env_stop' EXIT
WINEPREFIX=$PREFIX setsid "$WINE64" "$BUILD_WIN/tools/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS COUNT=$COUNT CORES=$CORES BENCH="$BUILD_WIN/perf/ping_bench.exe" \
  FLOOR="$BUILD_WIN/perf/icmp_floor.exe" WINE64=$WINE64 \
  LOOP="$ROOT/perf/icmp_echo_loop.py" python3 - <<'PY'
import os, statistics, subprocess, time

runs, count, cores = int(os.environ["RUNS"]), int(os.environ["COUNT"]), os.environ["CORES"]
pin = ["taskset", "-c", cores]
ours_cmd = pin + [os.environ["WINE64"], os.environ["BENCH"], str(count), "127.0.0.1"]
loop_cmd = pin + ["python3", os.environ["LOOP"], str(count), "127.0.0.1", "56", "4"]
floor_cmd = pin + [os.environ["WINE64"], os.environ["FLOOR"], str(count), "127.0.0.1"]
flood_cmd = pin + ["ping", "-f", "-c", str(count), "-s", "56", "-q", "127.0.0.1"]
print("ours: WINEPREFIX=" + os.environ["WINEPREFIX"] + " " + " ".join(ours_cmd) + "  (one process)")
print("peer: " + " ".join(loop_cmd) + "  (one process)")
print("reference: " + " ".join(flood_cmd) + "  (one process)")
print("Wine's floor: WINEPREFIX=" + os.environ["WINEPREFIX"] + " " + " ".join(floor_cmd) + "  (one process)")

def timed(cmd):
    t0 = time.time()
    out = subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=600).stdout
    return time.time() - t0, out

ours, ours_in, ours_echo, loop, loop_in, flood, floor, floor_in = [], [], [], [], [], [], [], []
for i in range(runs):
    w, out = timed(ours_cmd)
    replies, secs, echoes = out.split()
    ours.append(w); ours_in.append(float(secs)); ours_echo.append(float(echoes))
    w2, out2 = timed(loop_cmd)
    lreplies, lsecs = out2.split()
    loop.append(w2); loop_in.append(float(lsecs))
    w3, out3 = timed(flood_cmd)
    received = [l for l in out3.splitlines() if "received" in l][0].split(",")[1].split()[0]
    flood.append(w3)
    w4, out4 = timed(floor_cmd)
    freplies, fsecs = out4.split()
    floor.append(w4); floor_in.append(float(fsecs))
    print(f"run {i + 1}: ours {replies} replies {w:.3f} s ({float(secs):.3f} s inside, echoes {float(echoes):.3f} s), "
          f"loop {lreplies} replies {w2:.3f} s ({float(lsecs):.3f} s inside), "
          f"ping -f {received} replies {w3:.3f} s, "
          f"floor {freplies} replies {w4:.3f} s ({float(fsecs):.3f} s inside)", flush=True)
m = statistics.median
print(f"median seconds: ours {m(ours):.3f} ({m(ours_in):.3f} inside), loop {m(loop):.3f} "
      f"({m(loop_in):.3f} inside), ping -f {m(flood):.3f}, floor {m(floor):.3f} ({m(floor_in):.3f} inside)")
print(f"ratio ours/loop {m(ours) / m(loop):.2f} (goal <= 2.0; {m(ours_in) / m(loop_in):.2f} inside alone); "
      f"ours/ping -f {m(ours) / m(flood):.2f}")
print(f"Wine's share: the bare IcmpSendEcho loop takes {m(floor_in):.3f} s ({1000 * m(floor_in) / count:.3f} ms "
      f"an echo), our echoes {m(ours_echo):.3f} s; the rest of ours inside ({m(ours_in) - m(ours_echo):.3f} s) is "
      f"making the component (its window is the process's first); ours over the floor {m(ours) / m(floor):.2f} whole")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
