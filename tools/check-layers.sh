#!/usr/bin/env bash
# The folders' floors: each may include its own folder and the floors
# below it. The subsystems are siblings over the framework and the shared
# services, and none includes another; app/ (the program) sits on top.
# The socket and time stack (net/) stands over rtl/ only, under ui/ (whose
# client socket uses its Winsock start-up and host look-up), the engine
# and the widgets. Some folders hold subfolders with floors of their own:
# the walkers (services/walk/) and printing (services/print/) each include
# only what they name; the window hooks the widgets share (widgets/base/)
# stand under both the other widgets and the docking code (widgets/dock/),
# which no other widget includes; any other subfolder of widgets/ (a
# family of widgets) is part of widgets/.
# What a folder's CMake lists (CMakeLists.txt and its .cmake files) link,
# and the folders their include folders and sources name, keep the same
# floors as what its sources include. The tests of a folder keep its floors too; besides, they
# may use the shared test support (tests/), the program (app/, for tests
# that drive the main form) and the class registrations (<folder>/Classes.h)
# the program's form descriptions need. The shared test support
# (tests/support/) keeps to the floors below the subsystems, the fuzz
# support (tests/fuzz/) to rtl/. perf/ measures the program's code and may
# use any floor below app/; tools/ (the build's own programs) only rtl/.
# An include is read in every form the compiler takes: quoted or in angle
# brackets, from the root or relative to the file ("../x/y.h"); a link in
# every form CMake takes: target_link_libraries, the LIBS of prbw_test,
# prbw_fuzz and prbw_bench, generator expressions, and variables (set,
# list APPEND) named there. What text cannot show, the compiler does: each
# folder is also compiled beside the folders it may use alone (below).
# A top-level folder of sources, or a folder of tests, that is none of
# these is refused: a new folder gets its floor here first.
# Handles are closed and work undone by owners (the rtl/WinScope.h types,
# destructors, scope and failure guards): the hand-written closes and the
# catch blocks that undo and rethrow may not grow past their ceilings.
#   check-layers.sh ROOT          fails naming each include, link or
#                                 figure that breaks them
#   check-layers.sh --no-compile ROOT   the same, without compiling
#   check-layers.sh --graph ROOT  prints which folders each folder includes
set -euo pipefail
graph=0
compile=1
while :; do
  case ${1:-} in
    --graph) graph=1; shift ;;
    --no-compile) compile=0; shift ;;
    *) break ;;
  esac
done
root=${1:?usage: check-layers.sh [--graph] [--no-compile] ROOT}
root=${root%/}
# Subfolders checked as folders of their own (their parent's check leaves
# them out).
subfolders="widgets/base widgets/dock services/walk services/print"
declare -A may=(
  [rtl]="rtl"
  [net]="rtl net"
  [ui]="rtl net ui"
  [widgets/base]="rtl ui widgets/base"
  [widgets/dock]="rtl ui widgets/base widgets/dock"
  [widgets]="rtl net ui widgets/base widgets"
  [sysinfo]="rtl net sysinfo"
  [framework]="rtl ui widgets framework"
  [services/walk]="rtl framework services/walk"
  [services/print]="rtl ui widgets sysinfo framework services/print"
  [services]="rtl ui widgets sysinfo framework services"
)
shared="rtl net ui widgets widgets/base widgets/dock sysinfo framework services services/walk services/print"
subsystems="shell reports filetools maintenance nettools graphics bench"
for s in $subsystems; do may[$s]="$shared $s"; done
floors="rtl net ui widgets sysinfo framework services $subsystems"
units="rtl net ui widgets widgets/base widgets/dock sysinfo framework services services/walk services/print $subsystems"
may[app]="$shared $subsystems app"
may[perf]="$shared $subsystems perf"
may[tools]="rtl tools"
# The build's own lists and the precompiled headers (the forms at most).
may[cmake]="rtl net ui cmake"
# Folders that hold no sources of the program and are no floor.
plain_folders="build help tests"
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
lists_of() { unit_files "$1" "$2" -type f \( -name CMakeLists.txt -o -name '*.cmake' \); }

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
for dir in $units app perf tools cmake; do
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
# Folders under tests/ that hold no folder's tests.
test_plain_folders="data platform"
for t in "$root"/tests/*/; do
  [ -d "$t" ] || continue
  t=${t%/}
  dir=${t##*/}
  [ -n "${may[$dir]:-}" ] || allowed "support fuzz $test_plain_folders" "$dir" && continue
  if [ -n "$(find "$t" -type f \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ]; then
    bad=1
    echo "tests/$dir/: tests of a folder with no floor in tools/check-layers.sh (give it one there)"
  fi
done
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
    # A generator expression may hold parentheses of its own.
    while (/\b(?:target_link_libraries|target_sources)\s*(\((?:[^()]++|(?1))*\))/gi) {
      my @a = split " ", substr($1, 1, -1);
      shift @a;
      push @names, @a;
    }
    while (/\bprbw_(?:test|fuzz|bench)\s*\(([^)]*)\)/gi) {
      my $on = 0;
      for (split " ", $1) {
        if ($_ eq "LIBS") { $on = 1 } elsif (/^[A-Z_]+$/) { $on = 0 } elsif ($on) { push @names, $_ }
      }
    }
    for (1 .. 8) { @names = map { /^\$\{(\w+)\}$/ ? @{$var{$1} // []} : $_ } @names }
    # Also the libraries named inside generator expressions ($<LINK_ONLY:x>,
    # $<TARGET_OBJECTS:x>, $<$<BOOL:..>:x>).
    @names = map { /\$</ ? (/\b(prbw_[a-z0-9_]+)/g) : $_ } @names;
    my %seen;
    print "$_\n" for sort grep { /^prbw_[a-z0-9_]+$/ && !$seen{$_}++ } @names;
  ' "$1"
}
# The folders (from the root) that one list's target_include_directories
# and target_sources name by path: under ${CMAKE_SOURCE_DIR}, or relative
# to the list.
named_folders() {
  perl -0777 -ne '
    s/#[^\n]*//g;
    my $rel = $ENV{PRBW_LIST_DIR};
    while (/\b(?:target_include_directories|target_sources)\s*\(([^)]*)\)/gi) {
      my @a = split " ", $1;
      shift @a;
      for my $p (@a) {
        next if $p =~ /^(PUBLIC|PRIVATE|INTERFACE|SYSTEM|BEFORE|AFTER)$/ || $p =~ /BINARY_DIR/;
        if ($p =~ s/^\$\{CMAKE_SOURCE_DIR\}//) { }
        elsif ($p =~ s/^\$\{(?:CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR)\}//) { $p = "$rel/$p" }
        elsif ($p !~ /^[\$\/]/) { $p = "$rel/$p" }
        else { next }
        my @parts;
        for my $c (split m{/}, $p) {
          next if $c eq "" || $c eq ".";
          if ($c eq "..") { pop @parts } else { push @parts, $c }
        }
        # A file names the folder it is in.
        pop @parts if @parts && $parts[-1] =~ /\./;
        print join("/", @parts), "\n" if @parts;
      }
    }' "$1"
}
check_named_folders() {
  local list=$1 dir=$2 rule=$3 p u
  for p in $(PRBW_LIST_DIR=$(dirname "${list#$root/}") named_folders "$list" | sort -u); do
    u=$(unit_of <<<"$p/x")
    [ -d "$root/$u" ] || continue
    allowed "$rule" "$u" && continue
    case $u in tests) continue ;; esac
    bad=1
    echo "${list#$root/}: names $p/  ($dir may not use $u/)"
  done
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
for dir in $units cmake; do
  [ -d "$root/$dir" ] || continue
  while IFS= read -r list; do
    check_links "$list" "$dir" "${may[$dir]}"
    check_named_folders "$list" "$dir" "${may[$dir]}"
  done < <(lists_of "$dir" "$root/$dir")
done
for t in "$root"/tests/*/; do
  t=${t%/}
  dir=${t##*/}
  [ -n "${may[$dir]:-}" ] && [ "$dir" != app ] && [ "$dir" != perf ] || continue
  # A test that drives the program links the program's libraries.
  rule=$(test_rule "$dir")
  if [ -n "$(find "$t" -type f \( -name '*.h' -o -name '*.cpp' \) | include_lines app)" ]; then rule="$shared $subsystems app"; fi
  while IFS= read -r -d '' list; do
    check_links "$list" "tests of $dir" "$rule"
    check_named_folders "$list" "tests of $dir" "$rule tests/$dir"
  done \
    < <(find "$t" -name CMakeLists.txt -print0)
done

# ---- each folder compiled beside its floors alone ----
# Text cannot see every way to include a file (a macro, a comment inside
# the directive, a file of another extension, an include folder a list
# adds), but the compiler can: each folder's sources, and its headers
# together, are run through its preprocessor in a scratch tree that holds
# only the folders it may use, hard-linked copies so that "../" cannot
# leave it. Each tree also holds what its folders' lists embed (form
# descriptions) and the precompiled headers' sources. What a file uses
# with no include at all is the build's to refuse: each floor's
# precompiled header holds only what that floor may use.
# A file passes when mingw's preprocessor or the native one (the POSIX
# halves) finds every file it includes.
#   PRBW_FLOORS_CXX  the compiler (default mingw-w64's g++)
#   PRBW_JPEG        the cross-built libjpeg (tools/build.sh's)
#   PRBW_BUILD       the trees' folder (tools/build.sh's): the Windows
#                    tree's generated form descriptions
floor_tree_units() {
  # The folders a folder's tree holds: what it may use, and what those may.
  local todo=$1 seen=" " u
  while [ -n "$todo" ]; do
    set -- $todo
    u=$1
    shift
    todo="$*"
    allowed "$seen" "$u" && continue
    seen="$seen$u "
    [ -n "${may[$u]:-}" ] && todo="$todo ${may[$u]}"
  done
  echo $seen
}
# Lay out the tree of folder DIR in TREE.
floor_tree() {
  local dir=$1 tree=$2 u s
  for u in $(floor_tree_units "$dir"); do
    [ -d "$root/$u" ] || continue
    if [ "${u#*/}" = "$u" ]; then
      cp -al "$root/$u" "$tree/$u"
      # Subfolders of their own floor come in only when named.
      for s in $(subfolders_of "$u"); do
        allowed "$(floor_tree_units "$dir")" "$s" || rm -rf "$tree/$s"
      done
    else
      mkdir -p "$tree/${u%/*}"
      [ -e "$tree/$u" ] || cp -al "$root/$u" "$tree/$u"
    fi
  done
  if [ -d "$root/cmake/pch" ]; then mkdir -p "$tree/cmake" && cp -al "$root/cmake/pch" "$tree/cmake/pch"; fi
  # The form descriptions the Windows build made of the tree's folders.
  for u in $(cd "$tree" && ls -d */ | tr -d /); do
    if [ -d "$generated/$u" ]; then
      # Never over a file of the tree: those are the sources' own.
      cp -an "$generated/$u/." "$tree/$u/" 2>/dev/null || true
    fi
  done
}
# The include folders DIR's lists add, as they are in TREE.
floor_includes() {
  local dir=$1 tree=$2
  unit_files "$dir" "$tree/$dir" -type f \( -name CMakeLists.txt -o -name '*.cmake' \) | xargs -r perl -0777 -e '
    my $tree = shift @ARGV;
    for my $list (@ARGV) {
      open(my $fh, "<", $list) or next;
      local $/; my $text = <$fh>; close $fh;
      $text =~ s/#[^\n]*//g;
      (my $dir = $list) =~ s{/[^/]*$}{};
      while ($text =~ /\btarget_include_directories\s*\(([^)]*)\)/g) {
        my @a = split " ", $1;
        shift @a;
        for (@a) {
          next if /^(PUBLIC|PRIVATE|INTERFACE|SYSTEM|BEFORE|AFTER)$/;
          next if /CMAKE_BINARY_DIR|CMAKE_CURRENT_BINARY_DIR/;
          s/\$\{CMAKE_SOURCE_DIR\}/$tree/g;
          s/\$\{(CMAKE_CURRENT_SOURCE_DIR|CMAKE_CURRENT_LIST_DIR)\}/$dir/g;
          next if /\$/;
          $_ = "$dir/$_" unless m{^/};
          print "-I$_\n";
        }
      }
    }' "$tree"
}
if [ $compile = 1 ]; then
  cxx=${PRBW_FLOORS_CXX:-x86_64-w64-mingw32-g++-posix}
  jpeg=${PRBW_JPEG:-/var/cache/prbw/libjpeg-simd-mingw64}
  generated=${PRBW_BUILD:-$root/build}/win/generated
  if ! command -v "$cxx" >/dev/null; then
    bad=1
    echo "$cxx: no such compiler: the floors cannot be compiled (tools/setup.sh installs it)"
  else
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/prbw-floors.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    : >"$scratch/jobs"
    for dir in $units app perf tools; do
      [ -d "$root/$dir" ] || continue
      tree=$scratch/${dir//\//_}
      mkdir -p "$tree"
      floor_tree "$dir" "$tree"
      flags=$(floor_includes "$dir" "$tree" | tr '\n' ' ')
      # The headers together, so that one no source of the folder includes
      # is compiled too; a table of rows (no "#pragma once") is read only
      # where its row macro is defined, by the sources.
      headers=$(cd "$tree" && sources_of "$dir" "$dir" | grep '\.h$' | sort | xargs -r grep -l '^#pragma once' || true)
      if [ -n "$headers" ]; then
        sed 's/.*/#include "&"/' <<<"$headers" >"$tree/.headers-of-folder.cpp"
        printf '%s\t%s\t%s\t%s\n' "$tree" "$dir" ".headers-of-folder.cpp" "$flags" >>"$scratch/jobs"
      fi
      (cd "$tree" && sources_of "$dir" "$dir" | grep '\.cpp$' || true) |
        while IFS= read -r f; do printf '%s\t%s\t%s\t%s\n' "$tree" "$dir" "$f" "$flags"; done >>"$scratch/jobs"
    done
    # One line per file whose includes do not resolve: its first error.
    # The preprocessor alone settles what a file can reach (the build's own
    # per-floor precompiled headers hold what it may use without an include);
    # a POSIX half is tried with the native compiler when mingw's lacks a
    # system header it names.
    compile_job='
      IFS=$'"'"'\t'"'"' read -r tree dir file flags <<<"$1"
      cd "$tree" || exit 1
      win="-std=c++20 -w -DWINVER=0x0501 -D_WIN32_WINNT=0x0501 -D_WIN32_IE=0x0600 -DSTRICT -I. -I'"$jpeg"'/include $flags"
      out=$('"$cxx"' $win -E -o /dev/null -x c++ "$file" 2>&1) && exit 0
      c++ -std=c++20 -w -I. $flags -E -o /dev/null -x c++ "$file" >/dev/null 2>&1 && exit 0
      first=$(grep -m1 -E "error" <<<"$out" || head -1 <<<"$out")
      name=$file
      [ "$file" = .headers-of-folder.cpp ] && name="$dir/*.h"
      echo "$name: does not compile beside the floors $dir/ may use: ${first#*: }"'
    failed=$(tr '\n' '\0' <"$scratch/jobs" | xargs -0 -r -P "$(nproc)" -n1 bash -c "$compile_job" floors)
    failed=$(grep . <<<"$failed" || true)
    if [ -n "$failed" ]; then
      bad=1
      LC_ALL=C sort <<<"$failed"
    fi
  fi
fi

# ---- hand-written closes and undo blocks ----
# A close call counts unless an owner makes it: rtl/WinScope.h, a
# destructor's body, or a scope or failure guard's line.
max_closes=${PRBW_MAX_CLOSES:-25}
max_undo_blocks=${PRBW_MAX_UNDO_BLOCKS:-6}
sources=()
for dir in $floors app; do [ -d "$root/$dir" ] && sources+=("$root/$dir"); done
if [ ${#sources[@]} -gt 0 ]; then
  close_re='[^A-Za-z_.>](CloseHandle|RegCloseKey|FindClose|DeleteObject|DeleteDC|ReleaseDC|FreeLibrary|DestroyIcon|DestroyCursor|DestroyMenu|CloseServiceHandle|closesocket|UnmapViewOfFile|GlobalFree|LocalFree|CloseClipboard|EndPaint|IcmpCloseHandle)[[:space:]]*\('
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
  # catch (...) { ... throw; }, or a catch of one type: an undo written by
  # hand. A catch that only rethrows, or rethrows only on a condition
  # (deciding which errors pass), undoes nothing. A catch opens a block of
  # its own, also inside another one: what stands before it on its line
  # may close blocks, what follows belongs to it and to those around it.
  undo=$(xargs -r awk '
    function depth(s,   t, o, c) { t = s; o = gsub(/\{/, "", t); t = s; c = gsub(/\}/, "", t); return o - c }
    function done(i,   b) {
      b = body[i]; gsub(/[[:space:]{}]/, "", b)
      if (b != "throw;" && uncond[i]) print FILENAME ":" start[i]
    }
    function feed(s,   i) {
      for (i = n; i >= 1; i--) {
        body[i] = body[i] "\n" s
        if (s ~ /(^|[^A-Za-z_])throw;/ && s !~ /if[[:space:]]*\(/) uncond[i] = 1
        d[i] += depth(s)
        if (d[i] <= 0) { done(i); n = i - 1 }
      }
    }
    FNR == 1 { n = 0 }
    match($0, /catch[[:space:]]*\([^)]*\)/) {
      rest = substr($0, RSTART + RLENGTH)
      feed(substr($0, 1, RSTART - 1))
      feed(rest)
      n++; start[n] = FNR; body[n] = ""; uncond[n] = 0; d[n] = 0
      body[n] = rest; d[n] = depth(rest)
      if (rest ~ /(^|[^A-Za-z_])throw;/ && rest !~ /if[[:space:]]*\(/) uncond[n] = 1
      if (d[n] <= 0 && rest ~ /\}/) { done(n); n-- }
      next
    }
    { feed($0) }' <<<"$files")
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
