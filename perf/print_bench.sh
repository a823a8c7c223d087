#!/usr/bin/env bash
# Benchmark (not a test): a long list printed by our program under Wine to
# a CUPS PDF queue, against CUPS printing the same text file itself (lp,
# its text filter), each timed from start to the PDF written.
#   perf/print_bench.sh [runs] [lines]      (default 5 runs, 1000 lines)
# Prints the medians and their ratio. Uses its own prefix and scheduler
# under the build tree.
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

WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK OUT=$PRBW_PDF_OUT QUEUE=$PRBW_PRINTER WINE64=$WINE64 \
EXE="$BUILD_WIN/perf/print_bench.exe" python3 - <<'PY'
import glob, os, statistics, subprocess, time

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
PY
