#!/usr/bin/env bash
# The folders' floors: each may include its own folder and the floors
# below it. The subsystems are siblings over the framework and the shared
# services, and none includes another; app/ (the program) sits on top.
# Handles are closed and work undone by owners (the rtl/WinScope.h types,
# destructors, scope and failure guards): the hand-written closes and the
# catch-all blocks that undo and rethrow may not grow past their ceilings.
#   check-layers.sh ROOT          fails naming each include or figure that
#                                 breaks them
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
# ---- hand-written closes and undo blocks ----
# A close call counts unless an owner makes it: rtl/WinScope.h, a
# destructor's body, or a scope or failure guard's line.
max_closes=${PRBW_MAX_CLOSES:-52}
max_undo_blocks=${PRBW_MAX_UNDO_BLOCKS:-7}
sources=()
for dir in rtl ui widgets sysinfo framework services $subsystems app; do [ -d "$root/$dir" ] && sources+=("$root/$dir"); done
if [ ${#sources[@]} -gt 0 ]; then
  close_re='[^A-Za-z_.>](CloseHandle|RegCloseKey|FindClose|DeleteObject|DeleteDC|ReleaseDC|FreeLibrary|DestroyIcon|DestroyCursor|DestroyMenu|CloseServiceHandle|closesocket|UnmapViewOfFile|GlobalFree|LocalFree|CloseClipboard|EndPaint|IcmpCloseHandle)\('
  files=$(find "${sources[@]}" \( -name '*.h' -o -name '*.cpp' \) ! -path '*/rtl/WinScope.h' | sort)
  closes=$(xargs -r awk -v CLOSE="$close_re" '
    FNR == 1 { dtor = 0 }
    /^[A-Za-z_0-9:<> ]*~[A-Za-z_0-9]+\(/ { dtor = 1 }
    $0 ~ CLOSE && $0 !~ /~[A-Za-z_0-9]+\(\)/ && $0 !~ /TScopeGuard|TFailGuard/ && !dtor { print FILENAME ":" FNR ":" $0 }
    /^}/ { dtor = 0 }' <<<"$files")
  # catch (...) { ... throw; }: an undo written by hand.
  undo=$(xargs -r awk '
    function depth(s,   t, o, c) { t = s; o = gsub(/\{/, "", t); t = s; c = gsub(/\}/, "", t); return o - c }
    function done() { if (body ~ /throw;/) print FILENAME ":" start; on = 0 }
    FNR == 1 { on = 0 }
    /catch \(\.\.\.\)/ { s = $0; sub(/.*catch \(\.\.\.\)/, "", s); on = 1; start = FNR; body = s; d = depth(s)
                         if (d <= 0 && s ~ /\}/) done(); next }
    on { body = body "\n" $0; d += depth($0); if (d <= 0) done() }' <<<"$files")
  n_closes=$(grep -c . <<<"$closes" || true)
  n_undo=$(grep -c . <<<"$undo" || true)
  if [ "$n_closes" -gt "$max_closes" ]; then
    bad=1
    sed "s#^$root/##" <<<"$closes"
    echo "$n_closes hand-written closes, at most $max_closes: give the handle an owner (rtl/WinScope.h)"
  fi
  if [ "$n_undo" -gt "$max_undo_blocks" ]; then
    bad=1
    sed "s#^$root/##" <<<"$undo"
    echo "$n_undo catch-undo-rethrow blocks, at most $max_undo_blocks: use TFailGuard or an owner (rtl/Scope.h)"
  fi
fi
exit $bad
