#!/usr/bin/env bash
# The folders' floors: each may include its own folder and the floors
# below it. The subsystems are siblings over the framework and the shared
# services, and none includes another; app/ (the program) sits on top.
#   check-layers.sh ROOT          fails naming each include that breaks them
#   check-layers.sh --graph ROOT  prints which folders each folder includes
set -euo pipefail
graph=0
if [ "${1:-}" = --graph ]; then graph=1; shift; fi
root=${1:?usage: check-layers.sh [--graph] ROOT}
declare -A may=(
  [rtl]="rtl"
  [ui]="rtl ui"
  [widgets]="rtl ui widgets"
  [sysinfo]="rtl sysinfo"
  [framework]="rtl ui widgets framework"
  [services]="rtl ui widgets sysinfo framework services"
)
subsystems="shell reports filetools maintenance nettools graphics bench"
for s in $subsystems; do may[$s]="rtl ui widgets sysinfo framework services $s"; done
bad=0
for dir in rtl ui widgets sysinfo framework services $subsystems app; do
  [ -d "$root/$dir" ] || continue
  # The folders named by the includes of the folder's sources.
  used=$(find "$root/$dir" -name '*.h' -o -name '*.cpp' | xargs -r grep -hoE '^#include "[a-z]+/' |
         sed 's/#include "//; s#/##' | sort -u | tr '\n' ' ' || true)
  if [ $graph = 1 ]; then
    echo "$dir: ${used% }"
    continue
  fi
  [ "$dir" = app ] && continue
  for u in $used; do
    [ -d "$root/$u" ] || continue
    case " ${may[$dir]} " in *" $u "*) ;; *)
      bad=1
      grep -rnE "^#include \"$u/" "$root/$dir" --include='*.h' --include='*.cpp' |
        sed "s#^$root/##; s#\$#  ($dir may not include $u/)#" ;;
    esac
  done
done
exit $bad
