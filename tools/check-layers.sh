#!/usr/bin/env bash
# The folders' floors: each may include its own folder and the floors
# below it. The subsystems are siblings over the framework and the shared
# services, and none includes another; app/ (the program) sits on top.
# Some folders hold subfolders with floors of their own: the socket and
# time stack (services/net/, over rtl/ only, under ui/ whose client socket
# uses its Winsock start-up and host look-up), the walkers (services/walk/) and printing
# (services/print/) each include only what they name; the window hooks the
# widgets share (widgets/base/) stand under both the other widgets and the
# docking code (widgets/dock/), which no other widget includes.
# What a folder's CMakeLists.txt links keeps the same floors as what its
# sources include. The tests of a folder keep its floors too; besides, they
# may use the shared test support (tests/), the program (app/, for tests
# that drive the main form) and the class registrations (<folder>/Classes.h)
# the program's form descriptions need. The shared test support
# (tests/support/) keeps to the floors below the subsystems, the fuzz
# support (tests/fuzz/) to rtl/. perf/ measures the program's code and may
# use any floor below app/; tools/ (the build's own programs) only rtl/.
# An include is read in every form the compiler takes: quoted or in angle
# brackets, from the root or relative to the file ("../x/y.h"); a link in
# every form CMake takes: target_link_libraries, the LIBS of prbw_test,
# prbw_fuzz and prbw_bench, and variables (set, list APPEND) named there.
# A top-level folder of sources that is none of these is refused: a new
# folder gets its floor here first.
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
subfolders="widgets/base widgets/dock services/net services/walk services/print"
declare -A may=(
  [rtl]="rtl"
  [ui]="rtl services/net ui"
  [widgets/base]="rtl ui widgets/base"
  [widgets/dock]="rtl ui widgets/base widgets/dock"
  [widgets]="rtl ui widgets/base widgets"
  [sysinfo]="rtl sysinfo"
  [framework]="rtl ui widgets framework"
  [services/net]="rtl services/net"
  [services/walk]="rtl framework services/walk"
  [services/print]="rtl ui widgets sysinfo framework services/print"
  [services]="rtl ui widgets sysinfo framework services"
)
shared="rtl ui widgets widgets/base widgets/dock sysinfo framework services services/net services/walk services/print"
subsystems="shell reports filetools maintenance nettools graphics bench"
for s in $subsystems; do may[$s]="$shared $s"; done
floors="rtl ui widgets sysinfo framework services $subsystems"
units="rtl ui widgets widgets/base widgets/dock sysinfo framework services services/net services/walk services/print $subsystems"
may[app]="$shared $subsystems app"
may[perf]="$shared $subsystems perf"
may[tools]="rtl tools"
# Folders that hold no sources of the program and are no floor.
plain_folders="build cmake help tests"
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

# Each include of one of our folders in the given files (their names on
# standard input), as "PATH<tab>FILE:LINE:TEXT", PATH from the root: also
# indented (inside #if blocks), in angle brackets, or relative to the file.
our_includes() {
  { xargs -r perl -e '
    my $root = shift @ARGV;
    opendir(my $d, $root) or exit;
    my %top = map { $_ => 1 } grep { !/^\./ && -d "$root/$_" } readdir($d);
    for my $file (@ARGV) {
      open(my $fh, "<", $file) or next;
      (my $rel = $file) =~ s/^\Q$root\E\/+//;
      my $dir = $rel =~ m{^(.*)/[^/]*$} ? $1 : "";
      while (my $line = <$fh>) {
        chomp $line;
        next unless $line =~ /^\s*#\s*include\s*["<]([^">]+)[">]/;
        my $p = $1;
        next unless $p =~ m{/};
        $p = "$dir/$p" if $p =~ m{^\.\.?/};
        my @parts;
        for my $c (split m{/}, $p) {
          next if $c eq "" || $c eq ".";
          if ($c eq "..") { pop @parts } else { push @parts, $c }
        }
        next unless @parts > 1 && $top{$parts[0]};
        print join("/", @parts), "\t$file:$.:$line\n";
      }
      close $fh;
    }' "$root" 2>/dev/null || true; }
}

# The folder an include path belongs to: a subfolder checked apart or the
# top folder.
unit_of() {
  awk -v subs=" $subfolders " '{ n = split($0, p, "/"); two = p[1] "/" p[2]
    print (n > 2 && index(subs, " " two " ") ? two : p[1]) }'
}

# The folders named by the includes of the given files.
included_folders() {
  our_includes | cut -f1 | sort -u | unit_of | sort -u
}

# The lines of the given files (on standard input) that include Folder/
# (all of them, or only those of headers other than Folder/Classes.h).
include_lines() {
  local folder=$1 except=${2:-} s
  local skip='^$'
  for s in $(subfolders_of "$folder"); do skip="$skip|^$s/"; done
  our_includes | { grep -E "^$folder/" || true; } | { grep -vE "$skip" || true; } |
    { if [ -n "$except" ]; then grep -v "^$folder/$except"$'\t' || true; else cat; fi; } | cut -f2-
}

# ---- folders the check does not know ----
for d in "$root"/*/; do
  d=${d%/}
  d=${d##*/}
  [ -n "${may[$d]:-}" ] || allowed "$plain_folders" "$d" && continue
  if [ -n "$(find "$root/$d" -type f \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ]; then
    bad=1
    echo "$d/: a folder of sources with no floor in tools/check-layers.sh (give it one there)"
  fi
done

# ---- includes of the folders ----
for dir in $units app perf tools; do
  [ -d "$root/$dir" ] || continue
  files=$(sources_of "$dir" "$root/$dir")
  used=$(included_folders <<<"$files" | tr '\n' ' ')
  if [ $graph = 1 ]; then
    echo "$dir: ${used% }"
    continue
  fi
  for u in $used; do
    [ -d "$root/$u" ] || continue
    allowed "${may[$dir]}" "$u" && continue
    bad=1
    include_lines "$u" <<<"$files" | sed "s#^$root/##; s#\$#  ($dir may not include $u/)#"
  done
done
[ $graph = 1 ] && exit 0

# ---- includes of the tests ----
# The tests of a folder may also use its subfolders, the shared test
# support and the program; the support itself keeps to its floors.
test_rule() { echo "${may[$1]} $(subfolders_of "$1" | tr '\n' ' ')"; }
include_rule() {
  case $1 in
    support) echo "$shared tests" ;;
    fuzz) echo "rtl tests" ;;
    *) echo "$(test_rule "$1") tests app" ;;
  esac
}
for t in "$root"/tests/*/; do
  t=${t%/}
  dir=${t##*/}
  case $dir in
    support | fuzz) ;;
    *) [ -n "${may[$dir]:-}" ] && [ "$dir" != app ] && [ "$dir" != perf ] || continue ;;
  esac
  files=$(find "$t" -type f \( -name '*.h' -o -name '*.cpp' \))
  for u in $(included_folders <<<"$files"); do
    [ -d "$root/$u" ] || continue
    allowed "$(include_rule "$dir")" "$u" && continue
    lines=$(include_lines "$u" Classes.h <<<"$files")
    [ -z "$lines" ] && continue
    bad=1
    who="tests of $dir"
    case $dir in support | fuzz) who="tests/$dir" ;; esac
    sed "s#^$root/##; s#\$#  ($who may not include $u/)#" <<<"$lines"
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
# The libraries one list links: the arguments of its target_link_libraries
# calls and the LIBS of its prbw_test, prbw_fuzz and prbw_bench calls, with
# the variables (set, list APPEND) named there expanded.
linked_libraries() {
  perl -0777 -ne '
    s/#[^\n]*//g;
    my (%var, @names);
    while (/\b(set|list)\s*\(([^)]*)\)/gi) {
      my ($cmd, @a) = (lc $1, split " ", $2);
      if ($cmd eq "list") { next unless @a && uc($a[0]) eq "APPEND"; shift @a }
      my $v = shift @a;
      push @{$var{$v}}, @a if defined $v;
    }
    while (/\btarget_link_libraries\s*\(([^)]*)\)/gi) { my @a = split " ", $1; shift @a; push @names, @a }
    while (/\bprbw_(?:test|fuzz|bench)\s*\(([^)]*)\)/gi) {
      my $on = 0;
      for (split " ", $1) {
        if ($_ eq "LIBS") { $on = 1 } elsif (/^[A-Z_]+$/) { $on = 0 } elsif ($on) { push @names, $_ }
      }
    }
    for (1 .. 8) { @names = map { /^\$\{(\w+)\}$/ ? @{$var{$1} // []} : $_ } @names }
    my %seen;
    print "$_\n" for sort grep { /^prbw_[a-z0-9_]+$/ && !$seen{$_}++ } @names;
  ' "$1"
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
max_closes=${PRBW_MAX_CLOSES:-27}
max_undo_blocks=${PRBW_MAX_UNDO_BLOCKS:-5}
sources=()
for dir in $floors app; do [ -d "$root/$dir" ] && sources+=("$root/$dir"); done
if [ ${#sources[@]} -gt 0 ]; then
  close_re='[^A-Za-z_.>](CloseHandle|RegCloseKey|FindClose|DeleteObject|DeleteDC|ReleaseDC|FreeLibrary|DestroyIcon|DestroyCursor|DestroyMenu|CloseServiceHandle|closesocket|UnmapViewOfFile|GlobalFree|LocalFree|CloseClipboard|EndPaint|IcmpCloseHandle)\('
  files=$(find "${sources[@]}" \( -name '*.h' -o -name '*.cpp' \) ! -path '*/rtl/WinScope.h' | sort)
  closes=$(xargs -r awk -v CLOSE="$close_re" '
    function depth(s,   t, o, c) { t = s; o = gsub(/\{/, "", t); t = s; c = gsub(/\}/, "", t); return o - c }
    FNR == 1 { dtor = 0; pending = 0 }
    # The body of a destructor, inline or not, one line or many, from its
    # opening brace to the one that closes it.
    !dtor && (pending || /~[A-Za-z_0-9]+[[:space:]]*\(/) {
      if (index($0, "{")) { dtor = 1; pending = 0; d = 0 }
      else pending = ($0 !~ /;[[:space:]]*$/)
    }
    dtor { d += depth($0); if (d <= 0) dtor = 0; next }
    $0 ~ CLOSE && $0 !~ /TScopeGuard|TFailGuard/ { print FILENAME ":" FNR ":" $0 }' <<<"$files")
  # catch (...) { ... throw; }: an undo written by hand.
  undo=$(xargs -r awk '
    function depth(s,   t, o, c) { t = s; o = gsub(/\{/, "", t); t = s; c = gsub(/\}/, "", t); return o - c }
    function done() { if (body ~ /throw;/) print FILENAME ":" start; on = 0 }
    FNR == 1 { on = 0 }
    /catch[[:space:]]*\([[:space:]]*\.\.\.[[:space:]]*\)/ {
      s = $0; sub(/.*catch[[:space:]]*\([[:space:]]*\.\.\.[[:space:]]*\)/, "", s); on = 1; start = FNR; body = s; d = depth(s)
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
