#!/usr/bin/env bash
# Benchmark (not a test): the own overhead of ./prbw.sh on a warm tree.
#   perf/prbw_sh_bench.sh [runs] [tree]      (default 5, this tree)
# Runs "prbw.sh /TEXTREPORT=... /AUTOCLOSE" of the tree once to warm up,
# then the given number of times, each traced by bash with a clock on
# every command, and prints the medians of the whole run, of prbw.exe's
# own run (from its command to the next one) and of the rest: set-up,
# build check, Wine's display, server and desktop, and the end. The tree
# must be built; the load is printed with the figures.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
TREE=$(cd "${2:-$ROOT}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

TREE=$TREE RUNS=$RUNS WORK=$WORK python3 - <<'PY'
import os, re, statistics, subprocess, time

tree, runs, work = os.environ["TREE"], int(os.environ["RUNS"]), os.environ["WORK"]
env = dict(os.environ)
env.pop("WINEDEBUG", None)

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

def one_run():
    t0 = time.time()
    # PS4 is not taken from the environment when running as root: set it
    # inside, with the script as $0 as when run directly.
    p = subprocess.run(["bash", "-c", 'PS4="+ \\$EPOCHREALTIME "; set -x; . "$0" "$@"', os.path.join(tree, "prbw.sh"),
                        "/TEXTREPORT=inventory.txt", "/AUTOCLOSE"],
                       cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                       errors="replace", timeout=600)
    total = time.time() - t0
    if p.returncode != 0:
        raise SystemExit(f"prbw.sh failed (exit {p.returncode}):\n{p.stderr[-2000:]}")
    # The script's own commands: those at the depth of the program's
    # (subshells are deeper).
    lines = [(len(m.group(1)), float(m.group(2)), m.group(3)) for m in
             (re.match(r"(\++) (\d+\.\d+) (.*)$", l) for l in p.stderr.splitlines()) if m]
    start = next(i for i, (_, _, cmd) in enumerate(lines) if re.search(r"wine64 \S*prbw\.exe ", cmd))
    depth = lines[start][0]
    end = next(i for i in range(start + 1, len(lines)) if lines[i][0] == depth)
    program = lines[end][1] - lines[start][1]
    other = [l for l in p.stderr.splitlines() if not l.startswith("+") and not l.startswith("/")]
    return total, program, other

print(f"tree {tree}")
print(f"load average before: {load()}")
one_run()
results = [one_run() for _ in range(runs)]
total = [r[0] for r in results]
program = [r[1] for r in results]
rest = [t - p for t, p, _ in results]
print(f"./prbw.sh /TEXTREPORT= /AUTOCLOSE, {runs} runs after one warm-up")
for name, values in (("whole run", total), ("prbw.exe", program), ("script's own overhead", rest)):
    print(f"  {name:22s} median {statistics.median(values) * 1000:6.0f} ms"
          f"  (min {min(values) * 1000:.0f}, max {max(values) * 1000:.0f})")
noise = sorted({l for r in results for l in r[2]})
print(f"  lines on the terminal besides the trace: {len([l for r in results for l in r[2]])}"
      + "".join(f"\n    {l[:120]}" for l in noise[:5]))
print(f"load average after: {load()}")
PY
