#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz tree (build/fuzz) and reports, per
# target, executions, coverage and findings.
#
#   tools/fuzz.sh [seconds-per-target] [target...]    (default 60 s, all targets)
#
# Each target fuzzes for the given time, one process each (FUZZ_PARALLEL
# targets at once, default 1), from its seeds in tests/fuzz/corpus/<target>/
# and the corpus it grew on earlier runs (build/fuzz/corpus/<target>/; the
# seeds are never written). A crash, leak, time-out or memory blow-up is
# saved under build/fuzz/findings/<target>/ and fuzzing goes on for the
# rest of the time. Targets are added with prbw_fuzz() in CMake.
# Exit code 1 when any target had findings.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/build.sh"

SECONDS_PER_TARGET=60
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  SECONDS_PER_TARGET=$1
  shift
fi
PARALLEL=${FUZZ_PARALLEL:-1}

"$ROOT/tools/setup.sh"
build_fuzz >/dev/null
LIST=$BUILD_FUZZ/fuzz-targets.txt

declare -A EXE SEEDS OPTIONS
ALL=()
while IFS=$'\t' read -r name exe seeds options; do
  [ -n "$name" ] || continue
  EXE[$name]=$exe
  SEEDS[$name]=$seeds
  OPTIONS[$name]=$options
  ALL+=("$name")
done <"$LIST"

TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=("${ALL[@]}")
for t in "${TARGETS[@]}"; do
  [ -n "${EXE[$t]:-}" ] || { echo "fuzz.sh: no fuzz target $t (targets: ${ALL[*]})" >&2; exit 2; }
done

RUN=$BUILD_FUZZ/runs/$(date +%Y%m%d-%H%M%S)
mkdir -p "$RUN"
touch "$RUN/started"

# Fuzzes one target for the whole time, starting again after each finding;
# writes "execs cov ft corpus findings" to $RUN/<target>.result. The log of
# start N is $RUN/<target>.N.log.
fuzz_target() {
  local t=$1 corpus=$BUILD_FUZZ/corpus/$1 findings=$BUILD_FUZZ/findings/$1
  local end=$((SECONDS + SECONDS_PER_TARGET))
  local execs=0 found=0 starts=0 left rc log n
  mkdir -p "$corpus" "$findings"
  while left=$((end - SECONDS)); [ "$left" -gt 0 ] && [ $starts -lt 50 ]; do
    starts=$((starts + 1))
    log=$RUN/$t.$starts.log
    set +e
    # shellcheck disable=SC2086  # the options are separate words
    "${EXE[$t]}" ${OPTIONS[$t]} -max_total_time="$left" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${SEEDS[$t]}" >"$log" 2>&1
    rc=$?
    set -e
    n=$(sed -nE 's/^stat::number_of_executed_units: ([0-9]+)/\1/p' "$log" | tail -n 1)
    execs=$((execs + ${n:-0}))
    [ $rc = 0 ] && break
    found=$((found + 1))
  done
  local last cov ft corp
  last=$(grep -hE '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(find "$corpus" -type f | wc -l)
  echo "${execs} ${cov:-0} ${ft:-0} ${corp} ${found}" >"$RUN/$t.result"
}

echo "fuzzing ${#TARGETS[@]} target(s) for ${SECONDS_PER_TARGET} s each, $PARALLEL at once; logs in $RUN"
running=0
for t in "${TARGETS[@]}"; do
  fuzz_target "$t" &
  running=$((running + 1))
  if [ $running -ge "$PARALLEL" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-24s %14s %8s %8s %8s %9s\n' target executions cov ft corpus findings
for t in "${TARGETS[@]}"; do
  read -r execs cov ft corp found <"$RUN/$t.result"
  printf '%-24s %14s %8s %8s %8s %9s\n' "$t" "$execs" "$cov" "$ft" "$corp" "$found"
  [ "$found" = 0 ] || status=1
done
if [ $status != 0 ]; then
  echo "findings (reproduce with: <target> <file>):"
  for t in "${TARGETS[@]}"; do
    find "$BUILD_FUZZ/findings/$t" -type f -newer "$RUN/started" -printf "  $t: %p\n"
  done
fi
exit $status
