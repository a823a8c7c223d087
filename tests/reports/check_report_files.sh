#!/bin/sh
# Runs a Windows test that leaves report files in OUT-FOLDER, then opens
# each with the readers people use: xmllint parses every page (.htm, as
# HTML) and document (.xml) and must report nothing, and evaluates a
# document's expectations (.xpath beside it); a workbook (.xls) is
# read by ssconvert and xlrd, against its expected cells (.json beside it,
# through CHECK-XLS) or, without one, as a report of the whole machine.
# Usage: check_report_files.sh WINE-RUN PREFIX TEST.exe OUT-FOLDER [CHECK-XLS]
set -e
wine_run=$1 prefix=$2 exe=$3 out=$4 check_xls=${5:-}
rm -rf "$out"
mkdir -p "$out"
PRBW_REPORTS_OUT="Z:$out" "$wine_run" "$prefix" "$exe"

fail=0
checked=0
for f in "$out"/*.htm; do
  [ -e "$f" ] || continue
  msg=$(/usr/bin/xmllint --html --noout "$f" 2>&1) || true
  if [ -n "$msg" ]; then echo "$f: xmllint --html:"; echo "$msg" | head -20; fail=1; fi
  checked=$((checked + 1))
done
for f in "$out"/*.xml; do
  [ -e "$f" ] || continue
  if ! msg=$(/usr/bin/xmllint --noout "$f" 2>&1) || [ -n "$msg" ]; then
    echo "$f: xmllint:"; echo "$msg" | head -20; fail=1
  fi
  # Where the test says what must hold (.xpath beside it: an XPath
  # expression, a tab and its expected value on each line), xmllint says
  # whether it does.
  xpath=${f%.xml}.xpath
  if [ -e "$xpath" ]; then
    while IFS="$(printf '\t')" read -r expr want; do
      want=${want%"$(printf '\r')"}
      [ -n "$expr" ] || continue
      got=$(/usr/bin/xmllint --xpath "$expr" "$f" 2>&1) || true
      if [ "$got" != "$want" ]; then echo "$f: $expr gives \"$got\", not \"$want\""; fail=1; fi
    done < "$xpath"
  fi
  checked=$((checked + 1))
done
for f in "$out"/*.xls; do
  [ -e "$f" ] || continue
  json=${f%.xls}.json
  if [ -e "$json" ]; then
    if [ -z "$check_xls" ]; then echo "$f: no workbook checker given"; fail=1; continue; fi
    /usr/bin/python3 "$check_xls" "$f" "$json" || { echo "$f: the readers disagree with $json"; fail=1; }
  else
    # The whole machine: ssconvert reads it, headings in row 1, row 2
    # empty, sections and their entries below.
    csv=${f%.xls}.csv
    if ! ssconvert -T Gnumeric_stf:stf_csv "$f" "$csv" >/dev/null 2>"$csv.err" || [ -s "$csv.err" ]; then
      echo "$f: ssconvert failed:"; head -5 "$csv.err"; fail=1; continue
    fi
    /usr/bin/python3 - "$csv" <<'PY' || fail=1
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
firsts = [r[0] for r in rows if r]
ok = (len(rows) > 100 and rows[0] == ["Subject", "Category", "Value"] and not any(rows[1])
      and "CPU" in firsts and "Machine" in firsts)
if not ok:
    print(f"{sys.argv[1]}: not a report of the whole machine: {len(rows)} rows, first {rows[:4]}")
    sys.exit(1)
PY
  fi
  checked=$((checked + 1))
done
[ $fail = 0 ] || exit 1
echo "the readers opened all $checked report files"
