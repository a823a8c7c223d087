#!/usr/bin/env bash
# Benchmark (not a test): the HTML link parser on a generated 10 MB page
# with 100,000 links, one process of ours (perf/htmlparse_tool, built
# natively with optimisation and without the sanitizers, in a tree of its
# own) against one process of libxml2's HTML parser, in alternating runs.
#   ours:    htmlparse_tool page.htm > links.txt
#   ours under Wine: wine64 htmlparse_tool.exe page.htm > links.txt
#            (the Windows build, the path a user runs; the prefix's server kept)
#   peer:    xmllint --html --noout page.htm
# xmllint builds the document tree, which we do not, and writes nothing;
# ours writes every link. A plain tool doing only the link work is timed
# too: grep pulling each anchor's address out of the page into a file.
#   perf/htmlparse_bench.sh [runs]      (default 5 runs)
# Prints the commands, each run's seconds, the medians, MB/s, the ratios
# (ours over xmllint's time, goal <= 1.0; ours over grep's) and the load
# average before and after.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
BENCH_TREE=${PRBW_BUILD:-$ROOT/build}/native-bench
CC=clang CXX=clang++ _prbw_configure "$BENCH_TREE" -S "$ROOT" -B "$BENCH_TREE" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_TREE" -j"$JOBS" --target htmlparse_tool >/dev/null
build_win --target htmlparse_tool >/dev/null
source "$ROOT/tools/wine-env.sh"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/htmlbench.XXXXXX")
trap 'rm -rf "$WORK"; wine_env_stop' EXIT

# 100,000 paragraphs, each with one link of a kind the parser sorts
# (remote and local pages, pictures, scripts, mail), text between.
python3 - "$WORK/page.htm" <<'PY'
import sys
kinds = ['http://example.com/dir/page{0}.htm', 'pages/local{0}.html', 'pics/p{0}.gif', 'cgi-bin/q{0}.php?id={0}',
         'mailto:user{0}@example.com', 'ftp://files.example.com/pub/f{0}.zip']
filler = 'Text, <b>bold</b>. '
with open(sys.argv[1], 'w') as f:
    f.write('<html><head><title>Ten megabytes of links</title>\n'
            '<meta name="description" content="benchmark page"></head><body>\n')
    for i in range(100000):
        f.write(f'<p class="item">Item {i}: <a href="{kinds[i % len(kinds)].format(i)}">link {i}</a> '
                f'{filler}</p>\n')
    f.write('</body></html>\n')
PY
PAGE=$WORK/page.htm
echo "page: $(stat -c %s "$PAGE") bytes, $(grep -o '<a ' "$PAGE" | wc -l) links"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
RUNS=$RUNS PAGE=$PAGE WORK=$WORK TOOL="$BENCH_TREE/perf/htmlparse_tool" WINEPREFIX=$PREFIX WINE64=$WINE64 \
  WINTOOL="$BUILD_WIN/perf/htmlparse_tool.exe" python3 - <<'PY'
import os, statistics, subprocess, time

runs, page, work, tool = int(os.environ["RUNS"]), os.environ["PAGE"], os.environ["WORK"], os.environ["TOOL"]
size_mb = os.path.getsize(page) / 1e6
ours_cmd = [tool, page]
win_cmd = [os.environ["WINE64"], os.environ["WINTOOL"], "Z:" + page.replace("/", "\\")]
peer_cmd = ["xmllint", "--html", "--noout", page]
plain_cmd = ["grep", "-oE", '<[aA] [^>]*[hH][rR][eE][fF]="[^"]*"', page]
print(f"ours:  {' '.join(ours_cmd)} > links.txt  (one process)")
print(f"ours under Wine:  WINEPREFIX={os.environ['WINEPREFIX']} {' '.join(win_cmd)} > links.txt  (one process)")
print(f"peer:  {' '.join(peer_cmd)}  (one process)")
print(f"plain: {' '.join(plain_cmd[:2])} '{plain_cmd[2]}' {page} > anchors.txt  (one process)")

def timed(cmd, out):
    t0 = time.time()
    with open(os.path.join(work, out), "w") as f:
        r = subprocess.run(cmd, stdout=f, stderr=subprocess.PIPE, check=True, timeout=600)
    return time.time() - t0, r.stderr.decode().strip()

timed(win_cmd, "links-win.txt")  # warm-up: the prefix's first start of the program
a, inside, w, b, c = [], [], [], [], []
for i in range(runs):
    w1, err = timed(ours_cmd, "links.txt")
    links, secs = err.split()
    w4, _ = timed(win_cmd, "links-win.txt")
    w2, _ = timed(peer_cmd, "xmllint.txt")
    w3, _ = timed(plain_cmd, "anchors.txt")
    a.append(w1); inside.append(float(secs)); w.append(w4); b.append(w2); c.append(w3)
    print(f"run {i + 1}: ours {w1:.3f} s ({float(secs):.3f} s inside, {links} links), under Wine {w4:.3f} s, "
          f"xmllint {w2:.3f} s, grep {w3:.3f} s", flush=True)
ma, mi, mb, mc = statistics.median(a), statistics.median(inside), statistics.median(b), statistics.median(c)
mw = statistics.median(w)
print(f"median seconds: ours {ma:.3f} ({mi:.3f} inside), ours under Wine {mw:.3f}, xmllint {mb:.3f}, grep {mc:.3f}")
print(f"MB/s: ours {size_mb / ma:.1f}, under Wine {size_mb / mw:.1f}, xmllint {size_mb / mb:.1f}, "
      f"grep {size_mb / mc:.1f}")
print(f"ratio ours/xmllint {ma / mb:.2f} (goal <= 1.0); under Wine, the path a user runs: {mw / mb:.2f}; "
      f"ours/grep {ma / mc:.2f}")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
