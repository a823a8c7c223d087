#!/usr/bin/env bash
# Benchmark (not a test): prbw.exe under Wine, as the main job runs it,
# against the least Win32 program that writes a file (perf/trivial_write.exe)
# and the least one that shows a window with prbw.exe's imports
# (perf/trivial_window.exe).
#   perf/startup_bench.sh [runs]      (default 7)
# Times, from the start of the process, the text report written (the
# file's modification time) and the process's exit, alternating with the
# peer, after one warm-up each, and prints the medians, their ratios and
# ours broken down by phase (the program prints phase timestamps when
# PRBW_TRACE is set); then the engine's own share: one gather and report in
# a fresh sysinfo_bench.exe. Two passes: with Wine's virtual desktop held
# open between runs (tools/desktop_keeper.exe), which hides the desktop's
# start, and without, as a user's first window pays it. Uses its own
# prefix under the build tree. Wall times depend on the machine's load,
# which is printed with them.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-7}
source "$ROOT/perf/bench-wine.sh" prbw sysinfo_bench desktop_keeper trivial_write trivial_window
WORK=$(mktemp -d)
KEEPER=""
trap 'rm -rf "$WORK"; [ -n "$KEEPER" ] && kill "$KEEPER" 2>/dev/null; wine_env_stop' EXIT

run_pass() {
WINEPREFIX=$PREFIX RUNS=$RUNS WORK=$WORK EXE="$BUILD_WIN/prbw.exe" BENCH="$BUILD_WIN/perf/sysinfo_bench.exe" \
PEERS="$BUILD_WIN/perf/trivial_write.exe $BUILD_WIN/perf/trivial_window.exe" PASS=$1 WINE64=$WINE64 python3 - <<'PY'
import os, re, statistics, subprocess, time

runs, work, wine = int(os.environ["RUNS"]), os.environ["WORK"], os.environ["WINE64"]
report = os.path.join(work, "inventory.txt")
errfile = os.path.join(work, "stderr.txt")
env = dict(os.environ, PRBW_TRACE="1")

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

def one_run():
    if os.path.exists(report):
        os.remove(report)
    # Every side's standard error goes to a file: a pipe read by this
    # script costs its writer more than a file does.
    with open(errfile, "w") as err:
        t0 = time.time()
        p = subprocess.run([wine, os.environ["EXE"], "/TEXTREPORT=inventory.txt", "/AUTOCLOSE"], cwd=work, env=env,
                           stdout=subprocess.DEVNULL, stderr=err, timeout=300)
        t_exit = time.time()
    p.stderr = open(errfile, errors="replace").read()
    if p.returncode != 0 or not os.path.exists(report):
        raise SystemExit(f"prbw.exe failed (exit {p.returncode})")
    # Phase name -> seconds since launch; the last of a repeated name wins.
    marks = {"launch": 0.0}
    for line in p.stderr.splitlines():
        m = re.match(r"prbw-trace (\d+) (.+)$", line)
        if m:
            marks[m.group(2)] = int(m.group(1)) / 1e6 - t0
    marks["exit"] = t_exit - t0
    return os.stat(report).st_mtime - t0, t_exit - t0, marks

def peer(exe):
    if os.path.exists(report):
        os.remove(report)
    with open(errfile, "w") as err:
        t0 = time.time()
        p = subprocess.run([wine, exe, "inventory.txt"], cwd=work, env=env,
                           stdout=subprocess.DEVNULL, stderr=err, timeout=120)
        t_exit = time.time()
    if p.returncode != 0 or not os.path.exists(report):
        raise SystemExit(f"{exe} failed (exit {p.returncode})")
    return os.stat(report).st_mtime - t0, t_exit - t0

print(f"== desktop {os.environ['PASS']}")
print(f"load average before: {load()}")
peer_exes = os.environ["PEERS"].split()
one_run(), [peer(e) for e in peer_exes]  # warm-up: the prefix's first use of every library
results, peers = [], {e: [] for e in peer_exes}
for _ in range(runs):
    results.append(one_run())
    for e in peer_exes:
        peers[e].append(peer(e))
print(f"  ours: wine64 prbw.exe /TEXTREPORT=inventory.txt /AUTOCLOSE   ({runs} runs, alternating)")
for e in peer_exes:
    print(f"  peer: wine64 {e} inventory.txt")
for label, i, note in (("report written", 0, ""), ("exit", 1, "; auto-close waits for the one-second timer")):
    o = statistics.median(r[i] for r in results) * 1000
    print(f"  start to {label:15s} ours {o:6.0f} ms  (min {min(r[i] for r in results) * 1000:.0f}, "
          f"max {max(r[i] for r in results) * 1000:.0f}{note})")
    for e in peer_exes:
        q = statistics.median(r[i] for r in peers[e]) * 1000
        print(f"    {os.path.basename(e):20s} {q:6.0f} ms  ratio {o / q:5.2f}")

# Each phase ends at its mark and starts at the previous one present.
phases = [
    ("process created", "process", "Wine starts the process, maps the program"),
    ("main", "main", "DLLs loaded and initialised, runtime start-up"),
    ("description loaded", "description loaded", "main form's components from its description"),
    ("form created", "form created", "FormCreate: language, progress form, engine, views"),
    ("form shown", "form shown", "windows created, form shown"),
    ("first paint", "first paint", "settings, view, first messages and paint"),
]
areas = []
for marks in (r[2] for r in results):
    for name in marks:
        if name.startswith("gather: ") and name not in areas:
            areas.append(name)
phases += [(a, a, "") for a in areas]
phases += [
    ("report written", "report written", "progress window, report composed and saved"),
    ("closing", "closing", "auto-close timer"),
    ("process exit", "exit", "windows and components destroyed, process ends"),
]
order = ["launch"] + [mark for _, mark, _ in phases]

def span(marks, mark):
    i = order.index(mark)
    prev = next((m for m in reversed(order[:i]) if m in marks), None)
    return (marks[mark] - marks[prev]) * 1000 if prev is not None and mark in marks else None

print("  breakdown (median ms of each phase, from the program's PRBW_TRACE marks)")
for label, mark, what in phases:
    if mark.startswith("gather: "):
        continue
    if mark == "report written" and areas:
        totals = [sum(s for s in (span(r[2], a) for a in areas) if s is not None) for r in results]
        by_area = ", ".join(f"{a[8:]} {statistics.median([span(r[2], a) or 0 for r in results]):.0f}" for a in areas)
        print(f"    {'gather':22s} {statistics.median(totals):7.0f}  the engine's areas:")
        print(f"      {by_area}")
    spans = [s for s in (span(r[2], mark) for r in results) if s is not None]
    if spans:
        print(f"    {label:22s} {statistics.median(spans):7.0f}  {what}")

shares = []
for _ in range(runs if os.environ["PASS"] == "not held" else 0):
    out = subprocess.run([wine, os.environ["BENCH"], "1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, timeout=300).stdout
    m = re.search(r"together\s+median\s+([\d.]+) ms", out)
    if m:
        shares.append(float(m.group(1)))
if shares:
    print(f"  engine's own share       median {statistics.median(shares):7.0f} ms"
          f"  (one Refresh and WriteReport in a fresh process)")
print(f"load average after: {load()}")
PY
}

run_pass "not held"
# The desktop stays between runs, as a session's desktop does; stopped with
# the server.
WINEPREFIX=$PREFIX setsid "$WINE64" "$BUILD_WIN/tools/desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
KEEPER=$!
run_pass held
