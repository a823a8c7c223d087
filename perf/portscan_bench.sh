#!/usr/bin/env bash
# Benchmark (not a test): a TCP connect scan of ports 1-1024 on 127.0.0.1,
# one port at a time, by our port scanner and by nmap, in alternating
# runs. Ours is portscan_bench.exe, which runs the view's scan code (the
# same TPortScanner over the real non-blocking TClientSocket, each result
# through the message loop) without the window, its log lines to a file;
# nmap is held to the same serial work with --max-parallelism 1 and writes
# its report to a file. Both are whole processes timed by the wall clock:
# Wine's start counts for us, as a user pays it. Five listeners of the
# script's own are open during the runs; both sides must find the same
# open ports.
#   perf/portscan_bench.sh [runs]      (default 5 runs)
# Prints the commands, each run's seconds and open ports, the medians, the
# ratio (ours over nmap's, goal <= 2.0), how much of ours the process's
# start takes (the same process over an empty range) and the load before
# and after.
# CPUS (default 6,7) are the cores the runs are pinned to.
# Where ours goes: perf/connect_floor.exe tries the same ports by a bare
# loop of socket, blocking connect and closesocket under the same Wine (no
# window, no class of ours): its time is the system's share of ours, each
# call a round trip to the Wine server. The rest of ours is the notice
# through the message loop and the process's start and end under Wine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
CPUS=${CPUS:-6,7}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target portscan_bench connect_floor desktop_keeper >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
# The desktop stays between runs, as a session's desktop does: without it
# each run would start a new desktop process. Stopped with the server.
WINEPREFIX=$PREFIX setsid "$WINE64" "$BUILD_WIN/tools/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
WORK=$(mktemp -d "$BUILD_WIN/portscanbench.XXXXXX")
LISTENERS=()
cleanup() {
  for p in "${LISTENERS[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$WORK"
  wine_env_stop
}
trap cleanup EXIT

# Five listeners on free ports of the range.
ports=()
for p in 21 80 443 631 1000 1010 1020; do
  [ ${#ports[@]} = 5 ] && break
  python3 -c 'import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.close()' "$p" 2>/dev/null || continue
  python3 -c 'import socket, sys
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(64)
print("ready", flush=True)
while True:
    c, _ = s.accept(); c.close()' "$p" >"$WORK/listener-$p" &
  LISTENERS+=($!)
  ports+=("$p")
done
for p in "${ports[@]}"; do
  for _ in $(seq 1 100); do grep -q ready "$WORK/listener-$p" 2>/dev/null && break; sleep 0.05; done
done
echo "listeners: ${ports[*]}"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK CPUS=$CPUS BENCH="$BUILD_WIN/perf/portscan_bench.exe" \
  FLOOR="$BUILD_WIN/perf/connect_floor.exe" WINE64=$WINE64 \
  python3 - <<'PY'
import os, re, statistics, subprocess, time

runs, work, cpus = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["CPUS"]
ours_cmd = ["taskset", "-c", cpus, os.environ["WINE64"], os.environ["BENCH"], "127.0.0.1", "1", "1024"]
# The same process over an empty range: what Wine's start costs of ours.
start_cmd = ours_cmd[:-2] + ["2", "1"]
peer_cmd = ["taskset", "-c", cpus, "nmap", "-sT", "-n", "-p1-1024", "--max-parallelism", "1", "127.0.0.1"]
print("ours: " + " ".join(ours_cmd) + " > file")
floor_cmd = ["taskset", "-c", cpus, os.environ["WINE64"], os.environ["FLOOR"], "127.0.0.1", "1", "1024"]
print("peer: " + " ".join(peer_cmd) + " > file")
print("Wine's floor: " + " ".join(floor_cmd) + " > file")

def timed(cmd, name):
    out = os.path.join(work, name)
    t0 = time.time()
    with open(out, "w") as f:
        subprocess.run(cmd, stdout=f, stderr=subprocess.DEVNULL, check=True, timeout=600)
    wall = time.time() - t0
    with open(out) as f:
        return wall, f.read()

a, b, c, d = [], [], [], []
for i in range(runs):
    w1, t1 = timed(ours_cmd, "ours.txt")
    w2, t2 = timed(peer_cmd, "nmap.txt")
    w3, _ = timed(start_cmd, "start.txt")
    w4, t4 = timed(floor_cmd, "floor.txt")
    o4 = sorted(int(p) for p in re.findall(r"^open (\d+)$", t4, re.M))
    o1 = sorted(int(p) for p in re.findall(r"^Connected to Port: (\d+)$", t1, re.M))
    o2 = sorted(int(p) for p in re.findall(r"^(\d+)/tcp\s+open", t2, re.M))
    if o1 != o2 or o4 != o2:
        raise SystemExit(f"run {i + 1}: open ports differ: ours {o1}, nmap {o2}, floor {o4}")
    a.append(w1); b.append(w2); c.append(w3); d.append(w4)
    print(f"run {i + 1}: ours {w1:.3f} s, nmap {w2:.3f} s, our process over no port {w3:.3f} s; "
          f"floor {w4:.3f} s; open ports {o1}", flush=True)
ma, mb, mc = statistics.median(a), statistics.median(b), statistics.median(c)
print(f"median seconds: ours {ma:.3f}, nmap {mb:.3f}; ratio {ma / mb:.2f} (goal <= 2.0)")
print(f"of ours: the process over no port {mc:.3f} s (" + " ".join(start_cmd) + "), the 1024 ports "
      f"{ma - mc:.3f} s")
md = statistics.median(d)
print(f"Wine's floor (bare connect loop, whole process) {md:.3f} s: ours over it {ma / md:.2f}, "
      f"nmap's ratio to it {mb / md:.2f}")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
