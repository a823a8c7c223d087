#!/usr/bin/env bash
# Fails when a program imports a function or DLL of the later-only list
# (tools/later-only-imports.txt): such a program does not start on the
# XP family. Prints every offending import as PROGRAM: DLL!FUNCTION.
# Usage: tools/check-imports.sh OBJDUMP LIST PROGRAM...
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 OBJDUMP LIST PROGRAM..." >&2
  exit 2
fi
objdump=$1
list=$2
shift 2

dump=$(mktemp)
trap 'rm -f "$dump"' EXIT
rc=0
for program in "$@"; do
  # objdump -p prints each import table as "DLL Name: X" followed by one
  # line per function: "<tab>vma<tab> hint  Name".
  if ! "$objdump" -p "$program" >"$dump" 2>&1; then
    echo "$program: objdump failed: $(head -n 3 "$dump")"
    rc=1
    continue
  fi
  awk -v program="$program" -v list="$list" '
    BEGIN {
      while ((getline line < list) > 0) {
        sub(/#.*/, "", line)
        gsub(/^[ \t]+|[ \t]+$/, "", line)
        if (line == "") continue
        if (tolower(line) ~ /\.(dll|drv)$/) {
          re = tolower(line)
          gsub(/\./, "\\.", re)
          gsub(/\*/, ".*", re)
          dlls["^" re "$"] = line
        } else {
          funcs[line] = 1
        }
        entries++
      }
      if (entries == 0) { print list ": no entries"; exit 2 }
    }
    /^The Import Tables/ { inImports = 1; next }
    /^The / || /^PE File/ { inImports = 0 }
    !inImports { next }
    /DLL Name:/ {
      dll = $3
      for (re in dlls)
        if (tolower(dll) ~ re) { print program ": imports " dll " (" dlls[re] ")"; bad = 1 }
      next
    }
    dll != "" && /^\t[0-9a-f]+\t/ {
      count++
      if ($NF in funcs) { print program ": imports " dll "!" $NF; bad = 1 }
    }
    END {
      if (entries == 0) exit 2
      if (count == 0) { print program ": no imports found (objdump output not understood)"; exit 1 }
      exit bad
    }' "$dump" || rc=1
done
[ $rc = 0 ] && echo "no later-only imports in $# programs"
exit $rc
