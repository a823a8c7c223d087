#!/usr/bin/env bash
# Benchmark (not a test): the header, import and export lines of every PE
# file in a prefix's system32, written by our PE reader (one Wine process
# over all files), against the peer that prints the same tables:
# llvm-readobj with the headers, the imports and the exports, one process
# over the same files. It stops at the first file it cannot read, so it and
# a run of ours get the files it takes, hard-linked into a folder of their
# own. Both are whole processes timed by the wall clock, and both write
# their lines to a file; Wine's start counts for us, as a user pays it.
# Our time inside the process is printed beside.
# objdump -p over all the files is timed too, for reference only: it
# prints far more than we do (every imported function, the exception
# table, the relocations: some 17 times our bytes).
#   perf/pe_bench.sh [runs]      (default 5 runs)
# Prints the peers' commands, each run's seconds and output sizes, the
# medians, the ratios (ours over llvm-readobj's, the headline; ours over
# objdump's) and the load before and after.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target pe_imports_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "$BUILD_WIN/pebench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK SYS32="$PREFIX/drive_c/windows/system32" \
  BENCH="$BUILD_WIN/perf/pe_imports_bench.exe" WINE64=$WINE64 python3 - <<'PY'
import os, statistics, subprocess, time

runs, sys32, wine, work = int(os.environ["RUNS"]), os.environ["SYS32"], os.environ["WINE64"], os.environ["WORK"]
files = sorted(os.path.join(sys32, f) for f in os.listdir(sys32) if os.path.isfile(os.path.join(sys32, f)))
peer = ["x86_64-w64-mingw32-objdump", "-p"] + files
readobj = ["llvm-readobj", "--file-headers", "--coff-imports", "--coff-exports"]
plain_dir = os.path.join(work, "plain")
os.mkdir(plain_dir)
for f in files:
    if subprocess.run(readobj + [f], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        os.link(f, os.path.join(plain_dir, os.path.basename(f)))
plain = sorted(os.path.join(plain_dir, f) for f in os.listdir(plain_dir))
plain_peer = readobj + plain
plain_win = "Z:" + plain_dir.replace("/", "\\")
print(f"peer: {' '.join(readobj)} <the {len(plain)} files of {sys32} it takes, in {plain_dir}> > file  "
      f"(one process)")
print(f"ours: wine64 pe_imports_bench.exe {plain_win} > file  (one process)")
print(f"reference peer: x86_64-w64-mingw32-objdump -p <all {len(files)} files of {sys32}> > file  (one process)")
print(f"ours on all of them: wine64 pe_imports_bench.exe C:\\windows\\system32 > file  (one process)")

def ours(folder, name):
    out = os.path.join(work, name)
    t0 = time.time()
    with open(out, "w") as f:
        subprocess.run([wine, os.environ["BENCH"], folder], check=True, stdout=f, timeout=1800)
    wall = time.time() - t0
    with open(out, "rb") as f:
        f.seek(-200, os.SEEK_END)
        n, secs = f.read().decode().strip().splitlines()[-1].split()
    return wall, float(secs), int(n), os.path.getsize(out)

def peer_run(command, name, mark):
    out = os.path.join(work, name)
    t0 = time.time()
    with open(out, "w") as f:
        subprocess.run(command, stdout=f, stderr=subprocess.DEVNULL, timeout=1800)
    wall = time.time() - t0
    with open(out, "rb") as f:
        n = f.read().count(mark)
    return wall, n, os.path.getsize(out)

a, inside, b, c, d = [], [], [], [], []
for i in range(runs):
    w1, s1, n1, z1 = ours("C:\\windows\\system32", "ours.txt")
    w2, n2, z2 = peer_run(peer, "objdump.txt", b"file format pei-")
    w3, _, n3, z3 = ours(plain_win, "ours-plain.txt")
    w4, n4, z4 = peer_run(plain_peer, "readobj.txt", b"\nFormat: COFF-")
    a.append(w1); inside.append(s1); b.append(w2); c.append(w3); d.append(w4)
    print(f"run {i + 1}: ours {n1} PE files {w1:.2f} s ({s1:.2f} s inside, {z1 // 1024} KiB), "
          f"objdump {n2} PE files {w2:.2f} s ({z2 // 1024} KiB); "
          f"ours {n3} files {w3:.2f} s ({z3 // 1024} KiB), llvm-readobj {n4} files {w4:.2f} s ({z4 // 1024} KiB)",
          flush=True)
ma, mi, mb = statistics.median(a), statistics.median(inside), statistics.median(b)
mc, md = statistics.median(c), statistics.median(d)
print(f"same tables, median seconds: ours {mc:.2f}, llvm-readobj {md:.2f}; ratio {mc / md:.2f}")
print(f"reference only (objdump writes far more), median seconds: ours {ma:.2f} ({mi:.2f} inside the process), "
      f"objdump {mb:.2f}; ratio {ma / mb:.2f} ({mi / mb:.2f} inside)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
