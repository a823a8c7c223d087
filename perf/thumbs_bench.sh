#!/usr/bin/env bash
# Benchmark (not a test): thumbnails of 200 JPEG photos (1600 x 1200) made
# by our thumbnail thread (one Wine process over the folder, decoding at an
# eighth as the viewer does) against ImageMagick's mogrify making 64 x 64
# thumbnails of a copy of the folder, also decoding at a reduced scale
# (jpeg:size). Both are whole processes timed by the wall clock, in
# alternating runs; Wine's start counts for us (Wine's desktop is held open
# between runs, as a session's desktop is: see tools/desktop_keeper.cpp).
# mogrify also writes its 200 thumbnails as JPEG files, which we do not: a
# plain peer doing exactly our work is timed too, convert making the same
# thumbnails and writing none (null:).
#   perf/thumbs_bench.sh [runs]      (default 5 runs)
# The fair single-process peer: PIL in one python process over the same
# files, each decoded at the same eighth (draft) and shrunk (thumbnail),
# both sides pinned to one core (ONE_CORE, default 0): goal <= 1.0.
# Prints the peers' commands, each run's seconds, the medians, the ratios
# (ours over mogrify's, goal <= 1.0; ours over convert's; ours over PIL's
# on one core, goal <= 1.0) and the load before and after. CPU: CORES
# (default 6) for every process but the one-core pair.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
CORES=${CORES:-6}
ONE_CORE=${ONE_CORE:-0}
source "$ROOT/perf/bench-wine.sh" thumbs_bench desktop_keeper
# Without it the desktop process ends a second after each of our runs, and
# the next run starts a new one, which also holds our output pipe a second
# after the program ends. Stopped with the server.
WINEPREFIX=$PREFIX setsid "$WINE64" "$BUILD_WIN/tools/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
WORK=$(mktemp -d "$BUILD_WIN/thumbsbench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

# The photos: a few plasma pictures, each saved 25 times at its own
# quality, so the 200 files differ in bytes as a camera's do.
PHOTOS=$BUILD_WIN/perf-photos
if [ "$(ls "$PHOTOS"/*.jpg 2>/dev/null | wc -l)" != 200 ]; then
  rm -rf "$PHOTOS"
  mkdir -p "$PHOTOS"
  for v in 0 1 2 3 4 5 6 7; do
    /usr/bin/convert -seed $v -size 1600x1200 plasma:fractal "$WORK/base$v.ppm"
    for q in $(seq 0 24); do
      cjpeg -quality $((70 + q)) "$WORK/base$v.ppm" >"$PHOTOS/photo$v-$q.jpg"
    done
  done
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK PHOTOS=$PHOTOS CORES=$CORES ONE_CORE=$ONE_CORE \
  BENCH="$BUILD_WIN/perf/thumbs_bench.exe" WINE64=$WINE64 python3 - <<'PY'
import os, shutil, statistics, subprocess, time

runs, work, photos, wine, cores = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["PHOTOS"], os.environ["WINE64"], os.environ["CORES"]
copy = os.path.join(work, "copy")
shutil.copytree(photos, copy)
out = os.path.join(work, "thumbs")
os.mkdir(out)
files = sorted(os.path.join(copy, f) for f in os.listdir(copy))
pin = ["taskset", "-c", cores]
ours_cmd = pin + [wine, os.environ["BENCH"], "Z:" + copy.replace("/", "\\")]
mogrify = ["/usr/bin/mogrify", "-path", out, "-define", "jpeg:size=128x128", "-thumbnail", "64x64"]
plain = ["/usr/bin/convert", "-define", "jpeg:size=128x128"]
print(f"ours: taskset -c {cores} wine64 thumbs_bench.exe {ours_cmd[-1]}  (one process)")
print(f"peer: taskset -c {cores} {' '.join(mogrify)} <the {len(files)} files of {copy}>  (one process)")
print(f"plain peer: taskset -c {cores} {' '.join(plain)} <the same files> -thumbnail 64x64 null:  (one process)")
# PIL: the same eighth-scale decode (draft to the 200 x 150 an eighth of
# 1600 x 1200 gives) and a shrink into the 52 x 52 the thumbnail's picture fills.
one = ["taskset", "-c", os.environ["ONE_CORE"]]
pil_code = ("import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n"
            "    im = Image.open(f)\n    im.draft('RGB', (200, 150))\n    im.thumbnail((52, 52))\n")
pil = ["/usr/bin/python3", "-c", pil_code]
ours_one = one + ours_cmd[len(pin):]
print(f"one core: taskset -c {one[-1]} wine64 thumbs_bench.exe {ours_cmd[-1]}  (one process)")
print(f"one-core peer: taskset -c {one[-1]} /usr/bin/python3 -c {pil_code!r} <the {len(files)} files of {copy}>  (one process)")

import resource
cpu = []  # the CPU seconds (user and system) of the last run's process tree

def run(cmd):
    t0 = time.time()
    u0 = resource.getrusage(resource.RUSAGE_CHILDREN)
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=1800)
    wall = time.time() - t0
    u1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu[:] = [u1.ru_utime - u0.ru_utime + u1.ru_stime - u0.ru_stime]
    if r.returncode != 0:
        raise SystemExit(f"failed ({r.returncode}): {' '.join(cmd[:6])} ...")
    return wall, r.stdout.decode()

# Where the one-core time goes: each side's process over no picture (ours
# over an empty folder, PIL's interpreter with its import), and the CPU
# seconds of each whole run (Wine's server counts too: it is a child).
empty = os.path.join(work, "empty")
os.mkdir(empty)
ours_empty = one + [wine, os.environ["BENCH"], "Z:" + empty.replace("/", "\\")]
print(f"one core, no picture: taskset -c {one[-1]} wine64 thumbs_bench.exe {ours_empty[-1]}; "
      f"taskset -c {one[-1]} /usr/bin/python3 -c <the same code> (no file)")
a, inside, b, c, d, e, f, g, dc, ec, fc, gc = [], [], [], [], [], [], [], [], [], [], [], []
for i in range(runs):
    w1, text = run(ours_cmd)
    n, secs = text.split()
    w2, _ = run(pin + mogrify + files)
    made = len(os.listdir(out))
    w3, _ = run(pin + plain + files + ["-thumbnail", "64x64", "null:"])
    w4, _ = run(ours_one)
    dc.append(cpu[0])
    w5, _ = run(one + pil + files)
    ec.append(cpu[0])
    w6, _ = run(ours_empty)
    fc.append(cpu[0])
    w7, _ = run(one + pil)
    gc.append(cpu[0])
    a.append(w1); inside.append(float(secs)); b.append(w2); c.append(w3); d.append(w4); e.append(w5)
    f.append(w6); g.append(w7)
    print(f"run {i + 1}: ours {w1:.3f} s ({n} thumbnails, {float(secs):.3f} s inside)  "
          f"mogrify {w2:.3f} s ({made} files)  convert {w3:.3f} s  "
          f"one core: ours {w4:.3f} s  PIL {w5:.3f} s  no picture: ours {w6:.3f} s  PIL {w7:.3f} s")
ma, mb, mc = statistics.median(a), statistics.median(b), statistics.median(c)
md, me = statistics.median(d), statistics.median(e)
print(f"median: ours {ma:.3f} s (inside {statistics.median(inside):.3f} s), mogrify {mb:.3f} s, convert {mc:.3f} s")
print(f"median on one core: ours {md:.3f} s, PIL {me:.3f} s")
print(f"ratio ours/mogrify: {ma / mb:.2f}  (goal <= 1.0)")
print(f"ratio ours/convert (exactly our work): {ma / mc:.2f}")
print(f"ratio ours/PIL on one core (same scaled decode): {md / me:.2f}  (goal <= 1.0)")
m = statistics.median
print(f"where it goes on one core: the process over no picture ours {m(f):.3f} s (CPU {m(fc):.3f} s), "
      f"PIL {m(g):.3f} s (CPU {m(gc):.3f} s); the 200 pictures ours {md - m(f):.3f} s (CPU {m(dc) - m(fc):.3f} s), "
      f"PIL {me - m(g):.3f} s (CPU {m(ec) - m(gc):.3f} s)")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
