#!/usr/bin/env bash
# Benchmark (not a test): a snapshot comparison whose report has LINES
# lines (default 100000), and that report shown on the change monitor's
# Report page (goal: under 2 s); beside it, the rich edit control the page
# used before loading the first 2000, 4000 and 8000 lines of the same
# report, and a rich edit's Lines.Assign against adding lines one by one.
#   perf/report_view_bench.sh [LINES] [RICHEDIT_LINES...]
# Uses its own prefix under the build tree; prints the load average too,
# since the figures move with it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
LINES=${1:-100000}
shift || true
[ $# -gt 0 ] || set -- 2000 4000 8000
source "$ROOT/perf/bench-wine.sh" report_view_bench
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX WINEDEBUG=-all "$WINE64" "$BUILD_WIN/perf/report_view_bench.exe" "$LINES" "$@"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
