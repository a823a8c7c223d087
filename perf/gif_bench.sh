#!/usr/bin/env bash
# Benchmark (not a test): the GIF codec's load and save (decode, LZW
# re-encode) on generated large stills and long animations, one process a
# file, against giflib's giftool copying the same files the same way.
#   ours:  gif_resave IN OUT      (built natively with optimisation and
#                                  without the sanitizers, in a tree of its own)
#   ours under Wine: wine64 gif_resave.exe IN OUT   (the Windows build, the
#                                  path a user runs; the prefix's server kept)
#   peer:  giftool <IN >OUT       (no operations: it decodes every frame and
#                                  encodes it again)
# giftool drops the extensions (delays, disposal, the loop count) that ours
# writes back, so our output is the larger. Both sides run under
# `taskset -c CPU` (default 3), alternating, each run going over every file
# once; the copies are checked to decode to the original pixels (gifbuild -d).
#   perf/gif_bench.sh [runs]      (default 5 runs)
# Prints the commands, the inputs, each run's seconds, the medians, the
# ratio (ours over giftool's, goal <= 1.0) and the load average before and
# after.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
CPU=${GIF_BENCH_CPU:-3}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
BENCH_TREE=${PRBW_BUILD:-$ROOT/build}/native-bench
CC=clang CXX=clang++ _prbw_configure "$BENCH_TREE" -S "$ROOT" -B "$BENCH_TREE" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_TREE" -j"${JOBS:-2}" --target gif_resave >/dev/null
build_win --target gif_resave >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/gifbench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

# The inputs, written by giflib's gifbuild from text: stills with smooth
# areas, edges and noise (what a reduced photograph looks like), and
# animations whose frames move shapes over a background, with delays,
# disposal, transparency and a loop count.
python3 - "$WORK" <<'PY'
import math, os, random, sys
work = sys.argv[1]
rnd = random.Random(11)

def screen(f, w, h, colors):
    f.write(f"screen width {w}\nscreen height {h}\nscreen colors {colors}\nscreen background 0\npixel aspect byte 0\n\n")
    f.write("screen map\n\tsort flag off\n")
    for i in range(colors):
        f.write(f"\trgb {(i * 7) % 256:03d} {(i * 53) % 256:03d} {(255 - i) % 256:03d} is {i}\n")
    f.write("end\n\n")

def image(f, n, left, top, w, h, rows):
    f.write(f"image # {n}\nimage left {left}\nimage top {top}\nimage bits {w} by {h} hex\n")
    for r in rows:
        f.write("".join(f"{p:02x}" for p in r) + "\n")
    f.write("\n")

def still(w, h):
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            v = int(96 + 60 * math.sin(x / 37.0) + 50 * math.cos(y / 23.0 + x / 91.0))
            if (x // 160 + y // 120) % 3 == 0:
                v += rnd.randrange(-12, 13)  # a noisy region
            row.append(max(0, min(255, v)))
        rows.append(row)
    return rows

for i, (w, h) in enumerate([(1600, 1200), (1600, 1200), (2000, 1500), (1200, 900)]):
    with open(os.path.join(work, f"still{i}.txt"), "w") as f:
        screen(f, w, h, 256)
        image(f, 1, 0, 0, w, h, still(w, h))

for a in range(2):
    w, h, frames = 320, 240, 150
    with open(os.path.join(work, f"anim{a}.txt"), "w") as f:
        screen(f, w, h, 256)
        f.write("netscape loop 0\n\n")
        for n in range(frames):
            f.write("graphics control\n\tdisposal mode 1\n\tuser input flag off\n\tdelay 4\n\ttransparent index 255\nend\n\n")
            if n == 0:
                image(f, 1, 0, 0, w, h, still(w, h))
                continue
            bw, bh = 96, 72
            left, top = (n * 5 + a * 40) % (w - bw), (n * 3) % (h - bh)
            rows = [[255 if (x - bw // 2) ** 2 + (y - bh // 2) ** 2 > 34 ** 2 else (x * 3 + y + n) % 250
                     for x in range(bw)] for y in range(bh)]
            image(f, n + 1, left, top, bw, bh, rows)
PY
for t in "$WORK"/*.txt; do gifbuild "$t" >"${t%.txt}.gif"; rm "$t"; done
FILES=("$WORK"/*.gif)
echo "inputs:"
for f in "${FILES[@]}"; do
  echo "  $(basename "$f"): $(stat -c %s "$f") bytes, $(giftext "$f" | grep -c '^Image #') frame(s)"
done

# The copies must hold the pixels of the originals.
for f in "${FILES[@]}"; do
  "$BENCH_TREE/tests/graphics/gif_resave" "$f" "$WORK/check.gif"
  cmp -s <(gifbuild -d "$f" | grep -v -e '^#' -e '^screen colors') \
         <(gifbuild -d "$WORK/check.gif" | grep -v -e '^#' -e '^screen colors') ||
    { echo "gif_bench: our copy of $(basename "$f") decodes differently" >&2; exit 1; }
done

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
RUNS=$RUNS CPU=$CPU WORK=$WORK TOOL="$BENCH_TREE/tests/graphics/gif_resave" WINEPREFIX=$PREFIX WINE64=$WINE64 \
  WINTOOL="$BUILD_WIN/perf/gif_resave.exe" python3 - "${FILES[@]}" <<'PY'
import os, statistics, subprocess, sys, time
runs, cpu, work, tool = int(os.environ["RUNS"]), os.environ["CPU"], os.environ["WORK"], os.environ["TOOL"]
wine, wintool = os.environ["WINE64"], os.environ["WINTOOL"]
files = sys.argv[1:]
if runs < 5:
    raise SystemExit("gif_bench: at least 5 runs for a median")
print(f"ours:  taskset -c {cpu} {tool} IN OUT   (one process a file, {len(files)} files a run)")
print(f"ours under Wine:  WINEPREFIX={os.environ['WINEPREFIX']} taskset -c {cpu} {wine} {wintool} IN OUT"
      f"   (one process a file)")
print(f"peer:  taskset -c {cpu} giftool <IN >OUT   (one process a file, {len(files)} files a run)")

def windows():
    t0 = time.perf_counter()
    for f in files:
        subprocess.run(["taskset", "-c", cpu, wine, wintool, "Z:" + f.replace("/", "\\"),
                        "Z:" + os.path.join(work, "win.gif").replace("/", "\\")], check=True,
                       stderr=subprocess.DEVNULL)
    return time.perf_counter() - t0

def ours():
    t0 = time.perf_counter()
    for f in files:
        subprocess.run(["taskset", "-c", cpu, tool, f, os.path.join(work, "ours.gif")], check=True)
    return time.perf_counter() - t0

def peer():
    t0 = time.perf_counter()
    for f in files:
        with open(f, "rb") as i, open(os.path.join(work, "peer.gif"), "wb") as o:
            subprocess.run(["taskset", "-c", cpu, "giftool"], stdin=i, stdout=o, check=True)
    return time.perf_counter() - t0

windows()  # warm-up: the prefix's first start of the program
o_times, w_times, p_times = [], [], []
for r in range(runs):
    sides = [ours, windows, peer] if r % 2 == 0 else [peer, windows, ours]
    took = {side: side() for side in sides}
    o_times.append(took[ours])
    w_times.append(took[windows])
    p_times.append(took[peer])
    print(f"run {r + 1}: ours {took[ours]:.3f} s, ours under Wine {took[windows]:.3f} s, giftool {took[peer]:.3f} s")
mo, mw, mp = statistics.median(o_times), statistics.median(w_times), statistics.median(p_times)
print(f"median: ours {mo:.3f} s, ours under Wine {mw:.3f} s, giftool {mp:.3f} s")
print(f"ratio ours/giftool: {mo / mp:.2f} (goal <= 1.0); under Wine, the path a user runs: {mw / mp:.2f}")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
