#!/usr/bin/env bash
# The folders' floors: each may include its own folder and the floors
# below it. The subsystems are siblings over the framework and the shared
# services, and none includes another; app/ (the program) sits on top.
# Some folders hold subfolders with floors of their own: the socket and
# time stack (services/net/), the walkers (services/walk/) and printing
# (services/print/) each include only what they name, and the docking code
# (widgets/dock/) stands under the other widgets, of which only those that
# use it today may include it.
# What a folder's CMakeLists.txt links keeps the same floors as what its
# sources include. The tests of a folder keep its floors too; besides, they
# may use the shared test support (tests/), the program (app/, for tests
# that drive the main form) and the class registrations (<folder>/Classes.h)
# the program's form descriptions need. perf/ measures the program's code
# and may use any floor below app/.
# Handles are closed and work undone by owners (the rtl/WinScope.h types,
# destructors, scope and failure guards): the hand-written closes and the
# catch-all blocks that undo and rethrow may not grow past their ceilings.
#   check-layers.sh ROOT          fails naming each include, link or
#                                 figure that breaks them
#   check-layers.sh --graph ROOT  prints which folders each folder includes
set -euo pipefail
graph=0
if [ "${1:-}" = --graph ]; then graph=1; shift; fi
root=${1:?usage: check-layers.sh [--graph] ROOT}
root=${root%/}
# Subfolders checked as folders of their own (their parent's check leaves
# them out).
subfolders="widgets/dock services/net services/walk services/print"
declare -A may=(
  [rtl]="rtl"
  [ui]="rtl ui"
  [widgets/dock]="rtl ui widgets/dock"
  [widgets]="rtl ui widgets widgets/dock"
  [sysinfo]="rtl sysinfo"
  [framework]="rtl ui widgets framework"
  [services/net]="rtl services/net"
  [services/walk]="rtl framework services/walk"
  [services/print]="rtl ui widgets sysinfo framework services/print"
  [services]="rtl ui widgets sysinfo framework services"
)
# The widgets that use the docking code (its toolbar buttons, the class
# registrations); no other may start to.
dock_users="widgets/Classes.cpp widgets/FlatBtns.h widgets/FlatBtns.cpp"
shared="rtl ui widgets widgets/dock sysinfo framework services services/net services/walk services/print"
subsystems="shell reports filetools maintenance nettools graphics bench"
for s in $subsystems; do may[$s]="$shared $s"; done
floors="rtl ui widgets sysinfo framework services $subsystems"
units="rtl ui widgets widgets/dock sysinfo framework services services/net services/walk services/print $subsystems"
may[app]="$shared $subsystems app"
may[perf]="$shared $subsystems perf"
bad=0

allowed() { case " $1 " in *" $2 "*) return 0 ;; esac; return 1; }

# The folder's own subfolders that are checked apart.
subfolders_of() {
  local s
  for s in $subfolders; do [ "${s%%/*}" = "$1" ] && echo "$s"; done
  return 0
}

# The sources of a folder (not those of its subfolders checked apart), or
# with a name pattern, its other files of that name.
unit_files() {
  local unit=$1 base=$2 s
  shift 2
  [ -d "$base" ] || return 0
  local prune=()
  if [ "${unit#*/}" = "$unit" ]; then
    for s in $(subfolders_of "$unit"); do prune+=(-path "$base/${s#*/}" -prune -o); done
  fi
  find "$base" "${prune[@]}" "$@" -print
}
sources_of() { unit_files "$1" "$2" -type f \( -name '*.h' -o -name '*.cpp' \); }
lists_of() { unit_files "$1" "$2" -type f -name CMakeLists.txt; }

# An include of one of our folders, also indented (inside #if blocks).
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/'

# The folder an include path belongs to: a subfolder checked apart or the
# top folder.
unit_of() {
  awk -v subs=" $subfolders " '{ n = split($0, p, "/"); two = p[1] "/" p[2]
    print (n > 2 && index(subs, " " two " ") ? two : p[1]) }'
}

# The folders named by the includes of the given files.
included_folders() {
  { xargs -r grep -hE "$include_re" 2>/dev/null || true; } | sed -E 's/[^"]*"//; s/".*//' | sort -u | unit_of | sort -u
}

# The lines of the given files (on standard input) that include Folder/
# (all of them, or only those of headers other than Folder/Classes.h).
include_lines() {
  local folder=$1 except=${2:-} s
  local skip='^$'
  for s in $(subfolders_of "$folder"); do skip="$skip|\"$s/"; done
  { xargs -r grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$folder/" 2>/dev/null || true; } |
    { grep -vE "$skip" || true; } |
    { if [ -n "$except" ]; then grep -v "\"$folder/$except\"" || true; else cat; fi; }
}

# ---- includes of the folders ----
for dir in $units app perf; do
  [ -d "$root/$dir" ] || continue
  files=$(sources_of "$dir" "$root/$dir")
  used=$(included_folders <<<"$files" | tr '\n' ' ')
  if [ $graph = 1 ]; then
    echo "$dir: ${used% }"
    continue
  fi
  for u in $used; do
    [ -d "$root/$u" ] || continue
    if allowed "${may[$dir]}" "$u"; then
      [ "$dir/" = "${u%%/*}/" ] && [ "$u" != "$dir" ] || continue
      # A subfolder of its own folder: only the files that use it today.
      while IFS= read -r line; do
        allowed "$dock_users" "${line%%:*}" && continue
        bad=1
        echo "$line  (of $dir/ only ${dock_users//$dir\//} may include $u/)"
      done < <(include_lines "$u" <<<"$files" | sed "s#^$root/##")
      continue
    fi
    bad=1
    include_lines "$u" <<<"$files" | sed "s#^$root/##; s#\$#  ($dir may not include $u/)#"
  done
done
[ $graph = 1 ] && exit 0

# ---- includes of the tests ----
# The tests of a folder may also use its subfolders.
test_rule() { echo "${may[$1]} $(subfolders_of "$1" | tr '\n' ' ')"; }
for t in "$root"/tests/*/; do
  t=${t%/}
  dir=${t##*/}
  [ -n "${may[$dir]:-}" ] && [ "$dir" != app ] && [ "$dir" != perf ] || continue
  files=$(find "$t" -type f \( -name '*.h' -o -name '*.cpp' \))
  for u in $(included_folders <<<"$files"); do
    [ -d "$root/$u" ] || continue
    allowed "$(test_rule "$dir") tests app" "$u" && continue
    lines=$(include_lines "$u" Classes.h <<<"$files")
    [ -z "$lines" ] && continue
    bad=1
    sed "s#^$root/##; s#\$#  (tests of $dir may not include $u/)#" <<<"$lines"
  done
done

# ---- what the folders' CMake lists link ----
# Our libraries by the folder whose lists make them.
declare -A lib_folder=()
for dir in $units app; do
  [ -d "$root/$dir" ] || continue
  while IFS= read -r lib; do
    lib_folder[$lib]=$dir
  done < <(lists_of "$dir" "$root/$dir" | xargs -r cat |
           { grep -oE 'add_library\([[:space:]]*prbw_[a-z0-9_]+' || true; } | sed -E 's/.*\([[:space:]]*//')
done
# The libraries named in the target_link_libraries calls of one list.
linked_libraries() {
  awk '/target_link_libraries[[:space:]]*\(/ { on = 1 }
       on { line = $0; sub(/#.*/, "", line); print line; if (line ~ /\)/) on = 0 }' "$1" |
    sed -E 's/target_link_libraries[[:space:]]*\([[:space:]]*[A-Za-z0-9_]+//' |
    grep -oE '\bprbw_[a-z0-9_]+\b' | sort -u || true
}
check_links() {
  local list=$1 dir=$2 rule=$3 lib u
  for lib in $(linked_libraries "$list"); do
    u=${lib_folder[$lib]:-}
    [ -n "$u" ] || continue
    allowed "$rule" "$u" && continue
    bad=1
    echo "${list#$root/}: links $lib  ($dir may not link $u/)"
  done
}
for dir in $units; do
  [ -d "$root/$dir" ] || continue
  while IFS= read -r list; do check_links "$list" "$dir" "${may[$dir]}"; done < <(lists_of "$dir" "$root/$dir")
done
for t in "$root"/tests/*/; do
  t=${t%/}
  dir=${t##*/}
  [ -n "${may[$dir]:-}" ] && [ "$dir" != app ] && [ "$dir" != perf ] || continue
  # A test that drives the program links the program's libraries.
  rule=$(test_rule "$dir")
  if [ -n "$(find "$t" -type f \( -name '*.h' -o -name '*.cpp' \) | include_lines app)" ]; then rule="$shared $subsystems app"; fi
  while IFS= read -r -d '' list; do check_links "$list" "tests of $dir" "$rule"; done \
    < <(find "$t" -name CMakeLists.txt -print0)
done

# ---- hand-written closes and undo blocks ----
# A close call counts unless an owner makes it: rtl/WinScope.h, a
# destructor's body, or a scope or failure guard's line.
max_closes=${PRBW_MAX_CLOSES:-52}
max_undo_blocks=${PRBW_MAX_UNDO_BLOCKS:-7}
sources=()
for dir in $floors app; do [ -d "$root/$dir" ] && sources+=("$root/$dir"); done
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
