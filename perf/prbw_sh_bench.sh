#!/usr/bin/env bash
# Benchmark (not a test): the main job as the README runs it,
#   ./prbw.sh /TEXTREPORT=inventory.txt /AUTOCLOSE
# against two peers run by wine64 in the same prefix and session (its
# display and its printer's CUPS_SERVER, as prbw.exe gets them): the least
# Win32 program that writes a file (perf/trivial_write.exe), and the least
# one that shows a window with prbw.exe's imports (perf/trivial_window.exe:
# a windowed program's floor here):
#   WINEPREFIX=<prefix> CUPS_SERVER=<socket> wine64 trivial_write.exe inventory.txt
#   perf/prbw_sh_bench.sh [runs] [tree]      (default 5, this tree)
# Twice: with DISPLAY set (a display of the benchmark's own) and unset
# (prbw.sh starts one for its session). Each pass ends the prefix's session
# first, warms up once (the session starts there), then alternates the
# sides, all in that one session with the desktop it keeps between runs;
# every side's standard error goes to a file. Each side's clock stops when
# the file is written (its modification time) and at exit; ours is also split, from bash's trace,
# into prbw.exe's run and the script's own overhead. Prints the medians,
# the ratios and the load before and after.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-5}
TREE=$(cd "${2:-$ROOT}" && pwd)
"$TREE/tools/setup.sh"
source "$TREE/tools/build.sh"
build_win --target prbw trivial_write trivial_window >/dev/null
imports() { x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name/ {print toupper($3)}' | sort; }
if ! diff <(imports "$BUILD_WIN/prbw.exe") <(imports "$BUILD_WIN/perf/trivial_window.exe") >/dev/null; then
  echo "prbw_sh_bench: trivial_window.exe no longer imports what prbw.exe does; see perf/trivial_write.cpp" >&2
  exit 1
fi
source "$TREE/tools/wine-env.sh"
PREFIX=${PRBW_PREFIX:-$BUILD_WIN/wine}
# The session's printer, as prbw.sh names it.
CUPS_RUN=${PRBW_CUPS_RUN:-$BUILD_WIN/cups-run}
WORK=$(mktemp -d)
XVFB=""
end_session() {
  # The session's watcher clears its file once the server has gone.
  WINEPREFIX=$PREFIX "$WINESERVER" -k >/dev/null 2>&1 || true
  WINEPREFIX=$PREFIX "$WINESERVER" -w >/dev/null 2>&1 || true
  local i
  for i in $(seq 1 100); do [ -f "$PREFIX/.prbw-session" ] || break; sleep 0.05; done
}
trap 'rm -rf "$WORK"; [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null; true' EXIT
n=80
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
for i in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
OWN_DISPLAY=:$n

run_pass() {
  end_session
  TREE=$TREE RUNS=$RUNS WORK=$WORK PREFIX=$PREFIX CUPS_RUN=$CUPS_RUN WINE64=$WINE64 PASS=$1 \
  PEERS="$BUILD_WIN/perf/trivial_write.exe $BUILD_WIN/perf/trivial_window.exe" python3 - <<'PY'
import os, re, statistics, subprocess, time

tree, runs, work, prefix = os.environ["TREE"], int(os.environ["RUNS"]), os.environ["WORK"], os.environ["PREFIX"]
env = dict(os.environ)
env.pop("WINEDEBUG", None)
for k in ("TREE", "RUNS", "WORK", "PREFIX", "CUPS_RUN", "PASS", "PEERS"):
    env.pop(k, None)
report = os.path.join(work, "inventory.txt")
errfile = os.path.join(work, "stderr.txt")

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

def ours():
    if os.path.exists(report):
        os.remove(report)
    # Every side's standard error goes to a file: a pipe read by this
    # script costs its writer more than a file does.
    with open(errfile, "w") as err:
        t0 = time.time()
        # PS4 is not taken from the environment when running as root: set it
        # inside, with the script as $0 as when run directly.
        p = subprocess.run(["bash", "-c", 'PS4="+ \\$EPOCHREALTIME "; set -x; . "$0" "$@"',
                            os.path.join(tree, "prbw.sh"), "/TEXTREPORT=inventory.txt", "/AUTOCLOSE"],
                           cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=err, timeout=600)
        ended = time.time() - t0
    p.stderr = open(errfile, errors="replace").read()
    if p.returncode != 0 or not os.path.exists(report):
        raise SystemExit(f"prbw.sh failed (exit {p.returncode}):\n{p.stderr[-2000:]}")
    # The script's own commands: those at the depth of the program's
    # (subshells are deeper). The program's run ends where its exit status
    # is taken (the output filter beside it is traced in between).
    lines = [(len(m.group(1)), float(m.group(2)), m.group(3)) for m in
             (re.match(r"(\++) (\d+\.\d+) (.*)$", l) for l in p.stderr.splitlines()) if m]
    start = next(i for i, (_, _, cmd) in enumerate(lines) if re.search(r"wine64 \S*prbw\.exe ", cmd))
    depth = lines[start][0]
    end = next(i for i in range(start + 1, len(lines)) if lines[i][0] == depth and lines[i][2].startswith("rc="))
    program = lines[end][1] - lines[start][1]
    return os.stat(report).st_mtime - t0, ended, ended - program

def session_display():
    try:
        return open(os.path.join(prefix, ".prbw-session")).read().split()[0]
    except (OSError, IndexError):
        return env.get("DISPLAY", "")

def peer(exe):
    if os.path.exists(report):
        os.remove(report)
    penv = dict(env, WINEPREFIX=prefix)
    d = session_display()
    if d:
        penv["DISPLAY"] = d
    # The session's printer, as prbw.exe has it: Wine brings the prefix's
    # printers in line with the scheduler it is given at every start, so a
    # peer without it would delete the printer and our next run add it back.
    sock = os.path.join(os.environ["CUPS_RUN"], "cups.sock")
    if os.path.exists(sock):
        penv["CUPS_SERVER"] = sock
    with open(errfile, "w") as err:
        t0 = time.time()
        p = subprocess.run([os.environ["WINE64"], exe, "inventory.txt"], cwd=work, env=penv,
                           stdout=subprocess.DEVNULL, stderr=err, timeout=120)
        ended = time.time() - t0
    if p.returncode != 0 or not os.path.exists(report):
        raise SystemExit(f"{exe} failed (exit {p.returncode})")
    return os.stat(report).st_mtime - t0, ended

def med(values):
    return statistics.median(values) * 1000

print(f"== DISPLAY {os.environ['PASS']}")
print(f"load average before: {load()}")
peers = os.environ["PEERS"].split()
ours(), [peer(e) for e in peers]  # warm-up: the session starts here
a, b = [], {e: [] for e in peers}
for _ in range(runs):
    a.append(ours())
    for e in peers:
        b[e].append(peer(e))
print(f"  ours: ./prbw.sh /TEXTREPORT=inventory.txt /AUTOCLOSE   ({runs} runs, alternating)")
for e in peers:
    print(f"  peer: WINEPREFIX={prefix} CUPS_SERVER={os.path.join(os.environ['CUPS_RUN'], 'cups.sock')} "
          f"{os.environ['WINE64']} {e} inventory.txt")
for name, i in (("report written", 0), ("exit", 1)):
    o = med([r[i] for r in a])
    print(f"  {name:15s} ours {o:6.0f} ms (min {min(r[i] for r in a) * 1000:.0f}, max {max(r[i] for r in a) * 1000:.0f})")
    for e in peers:
        p = med([r[i] for r in b[e]])
        print(f"    {os.path.basename(e):20s} {p:6.0f} ms  ratio {o / p:5.2f}")
print(f"  script's own overhead (all but prbw.exe's run) median {med([r[2] for r in a]):.0f} ms")
print(f"load average after: {load()}")
PY
}

DISPLAY=$OWN_DISPLAY run_pass "set ($OWN_DISPLAY)"
(unset DISPLAY; run_pass unset)
end_session
