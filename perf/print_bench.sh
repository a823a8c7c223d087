#!/usr/bin/env bash
# Benchmark (not a test): a long list printed by our program under Wine to
# a CUPS PDF queue, against CUPS printing the same text file itself (lp,
# its text filter), each timed from start to the PDF written.
#   perf/print_bench.sh [runs] [lines]      (default 5 runs, 1000 lines)
# Prints both commands, the filter chain each job takes through the same
# queue, the medians and their ratio, and the load before and after. Uses
# its own prefix and scheduler under the build tree.
#
# The same text, one job each, the same queue and backend (cups-pdf, which
# runs Ghostscript). The chains differ before it: ours is PostScript from
# Wine's driver (pstops only); lp's text goes through texttopdf, pdftopdf
# and pdftops. Ours is the larger output: the print setup's header and
# page numbers, and the driver's embedded TrueType fonts.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
LINES=${2:-1000}
"$ROOT/tools/setup.sh"
source "$ROOT/tools/build.sh"
build_win --target print_bench >/dev/null
source "$ROOT/tools/wine-env.sh"
source "$ROOT/tools/cups-env.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; wine_env_stop; cups_env_stop' EXIT
cups_env_start "$BUILD_WIN/cups-bench"
wine_env_display
PREFIX=$BUILD_WIN/wine-bench
wine_env_prefix "$PREFIX"
wine_env_server "$PREFIX"
for i in $(seq 1 "$LINES"); do printf 'Inventory line %d: some value = %d\n' "$i" $((i * 37)); done >"$WORK/list.txt"

PPD=$BUILD_WIN/cups-bench/conf/ppd/$PRBW_PRINTER.ppd
chain() { cupsfilter --list-filters -m printer/foo -p "$PPD" -i "$1" "$WORK/list.txt" 2>/dev/null | paste -sd' '; }
echo "filter chains: ours application/postscript -> $(chain application/postscript) -> cups-pdf; lp text/plain -> $(chain text/plain) -> cups-pdf"

WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK OUT=$PRBW_PDF_OUT QUEUE=$PRBW_PRINTER WINE64=$WINE64 \
EXE="$BUILD_WIN/perf/print_bench.exe" python3 - <<'PY'
import glob, os, shlex, statistics, subprocess, time

def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])

runs, work, out = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["OUT"]
text = os.path.join(work, "list.txt")

def pdf_pages(path):
    r = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    for line in r.stdout.splitlines():
        if line.startswith("Pages:"):
            return line.split()[1]
    return None

def wait_pdf():
    # Written once Ghostscript is done: the file is there and reads whole.
    while True:
        for pdf in glob.glob(os.path.join(out, "*.pdf")):
            pages = pdf_pages(pdf)
            if pages:
                return pages
        time.sleep(0.02)

def timed(cmd):
    for f in glob.glob(os.path.join(out, "*.pdf")):
        os.remove(f)
    t0 = time.time()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    pages = wait_pdf()
    return time.time() - t0, pages

ours_cmd = [os.environ["WINE64"], os.environ["EXE"], "Z:" + text.replace("/", "\\")]
peer_cmd = ["lp", "-d", os.environ["QUEUE"], text]
print("ours: WINEPREFIX=" + shlex.quote(os.environ["WINEPREFIX"]) + " " + shlex.join(ours_cmd))
print("peer: CUPS_SERVER=" + shlex.quote(os.environ["CUPS_SERVER"]) + " " + shlex.join(peer_cmd))
load_before = load()
timed(ours_cmd); timed(peer_cmd)  # warm-up
ours, peer = [], []
for _ in range(runs):
    t, p_ours = timed(ours_cmd); ours.append(t)
    t, p_peer = timed(peer_cmd); peer.append(t)
m_ours, m_peer = statistics.median(ours), statistics.median(peer)
print(f"lines printed: {sum(1 for _ in open(text))}; pages: ours {p_ours}, lp {p_peer}; runs: {runs}")
print(f"ours (prbw print setup under Wine): median {m_ours:.2f} s  (all: {', '.join(f'{t:.2f}' for t in ours)})")
print(f"peer (lp, CUPS text filter):        median {m_peer:.2f} s  (all: {', '.join(f'{t:.2f}' for t in peer)})")
print(f"ratio ours/peer: {m_ours / m_peer:.2f}")
print(f"load average before: {load_before}; after: {load()}")
PY
