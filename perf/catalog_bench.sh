#!/usr/bin/env bash
# Benchmark (not a test): the offline page catalogue's View Source and
# Parse HTML on generated pages of 1, 3 and 10 MB (or the sizes given),
# each timed until the window answers again, the largest link group opened
# and the tree cleared for the next page (goal: the source within 2 s).
# With CATALOG_RICHEDIT=1 also the rich edit control the source view used
# before, on the 1 MB page.
#   perf/catalog_bench.sh [MB...]
# Uses its own prefix under the build tree; prints the load average too,
# since the figures move with it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- 1 3 10
[ "${CATALOG_RICHEDIT:-0}" = 1 ] && set -- "$@" richedit
source "$ROOT/perf/bench-wine.sh" catalog_bench
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
WINEPREFIX=$PREFIX WINEDEBUG=-all "$WINE64" "$BUILD_WIN/perf/catalog_bench.exe" "$@"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
