# Sourced by prbw.sh and test.sh: configure (once) and build the two trees.
#   build/win     the Windows program and its tests (mingw-w64, run under Wine)
#   build/native  the portable sources and their tests (clang, ASan/UBSan)
#   build/fuzz    the libFuzzer targets, every library instrumented (clang)
ROOT=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
BUILD_WIN=${PRBW_BUILD:-$ROOT/build}/win
BUILD_NATIVE=${PRBW_BUILD:-$ROOT/build}/native
BUILD_FUZZ=${PRBW_BUILD:-$ROOT/build}/fuzz
PRBW_CACHE=${PRBW_CACHE:-/var/cache/prbw}
# Where tools/setup.sh puts the cross-built libjpeg.
PRBW_JPEG=$PRBW_CACHE/libjpeg-simd-mingw64
# And the source it was built from, which the fuzz tree builds instrumented.
PRBW_JPEG_SOURCE=$PRBW_CACHE/libjpeg-turbo-source
# As nproc counts them (the processors this shell may run on), read from
# the kernel's list instead of starting a process: prbw.sh sources this
# before every run.
_prbw_nproc() {
  local line= ranges r n=0
  while IFS= read -r line; do
    case $line in Cpus_allowed_list:*) break ;; esac
  done </proc/self/status
  ranges=${line#*:}
  ranges=${ranges//[[:space:]]/}
  local IFS=,
  for r in $ranges; do
    case $r in
      *-*) n=$((n + ${r#*-} - ${r%-*} + 1)) ;;
      ?*) n=$((n + 1)) ;;
    esac
  done
  [ $n -gt 0 ] || n=1
  JOBS=$n
}
[ -n "${JOBS:-}" ] || _prbw_nproc
source "${BASH_SOURCE[0]%/*}/dpkg-lists.sh"
# The packages the Windows tree is built with: the cross compilers, their
# headers and libraries and zlib's (every mingw-w64 package), CMake, make,
# googletest and the help compiler. An upgrade of one builds again; an
# install of any other package does not.
PRBW_WIN_BUILD_PACKAGES=('*mingw-w64*' cmake cmake-data make googletest 'fp-utils*')

# The sources' folders and top-level list, without the build trees:
# files beside them at the top (reports a run writes there, notes) are not
# part of any build.
_prbw_source_roots() {
  local d
  _prbw_roots=("$ROOT/CMakeLists.txt")
  for d in "$ROOT"/*/; do
    d=${d%/}
    [ "$d" = "$ROOT/build" ] || _prbw_roots+=("$d")
  done
}
_prbw_find_sources() {
  _prbw_source_roots
  find "${_prbw_roots[@]}" \( -path "$BUILD_WIN" -o -path "$BUILD_NATIVE" -o -path "$BUILD_FUZZ" \) -prune -o "$@"
}
# True when a file or folder of the sources (as _prbw_source_roots leaves
# them, but the SKIPPED top-level ones) is newer than STAMP. The shell's own
# walk: find costs two processes on every run, more than the walk itself.
#   _prbw_sources_newer STAMP [SKIPPED...]
_prbw_sources_newer() {
  # A line a file under bash -x would cost more than the walk.
  local -
  set +x
  local stamp=$1 r f found=1 unset=() opt
  shift
  for opt in globstar dotglob nullglob; do shopt -q "$opt" || unset+=("$opt"); done
  shopt -s globstar dotglob nullglob
  for r in "${_prbw_roots[@]}"; do
    for f in "$@"; do [ "$r" = "$ROOT/$f" ] && continue 2; done
    for f in "$r" "$r"/**; do
      case $f in "$BUILD_WIN" | "$BUILD_WIN"/* | "$BUILD_NATIVE" | "$BUILD_NATIVE"/* | "$BUILD_FUZZ" | "$BUILD_FUZZ"/*) continue ;; esac
      if [[ $f -nt $stamp ]]; then found=0; break 2; fi
    done
  done
  [ ${#unset[@]} -eq 0 ] || shopt -u "${unset[@]}"
  return $found
}

# Configure a tree that is not configured yet, or when its options
# changed or a file or folder appeared or went in the sources since it
# was. Edits to CMakeLists.txt and the scripts they include re-run CMake
# from the build by themselves; what they cannot see is a folder, source
# or description that the lists only include when it exists.
#   _prbw_configure BUILD_DIR CMAKE_ARGS...
_prbw_configure() {
  local build=$1
  shift
  local stamp=$build/.prbw-configured want have=
  # find's order is the directories' order: stable while nothing changes.
  want=$(printf '%s\n' "$*" && _prbw_find_sources -print)
  if [ -f "$build/CMakeCache.txt" ] && [ -f "$build/Makefile" ] && [ -f "$stamp" ]; then
    IFS= read -r -d '' have <"$stamp" || true
    [ "$have" = "$want" ] && return 0
  fi
  rm -f "$stamp"
  cmake "$@" >/dev/null || return
  printf '%s' "$want" >"$stamp"
}

# True when STAMP marks a build that nothing but a source can have made
# old: the top-level folders (part of the stamp: one moved in keeps its old
# times), the build's packages' file lists (the stamp's further lines), the
# tree's cache and the cached libjpeg are as they were, and the OUTPUTs
# are there. Builtins only.
#   _prbw_built_current STAMP OUTPUT...
_prbw_built_current() {
  local stamp=$1 built=() f
  shift
  [ -f "$stamp" ] || return 1
  _prbw_source_roots
  mapfile -t built <"$stamp"
  [ "${built[0]:-}" = "${_prbw_roots[*]}" ] && [ ${#built[@]} -gt 1 ] || return 1
  dpkg_lists_older "$stamp" "${built[@]:1}" || return 1
  for f in "$@"; do [ -f "$f" ] || return 1; done
  for f in "$BUILD_WIN/CMakeCache.txt" "$BUILD_WIN/.prbw-configured" "$PRBW_JPEG/lib/libjpeg.a"; do
    [ "$f" -nt "$stamp" ] && return 1
  done
  return 0
}

# Starts build_win_if_changed's walk of the sources for NAME and OUTPUTs in
# the background, so that it runs while the caller does other work (prbw.sh
# sets up its session and printer meanwhile); build_win_if_changed with the
# same NAME and OUTPUTs waits for its answer. Fails, starting nothing, when
# the other checks already say to build.
#   build_win_check_ahead NAME OUTPUT...
_prbw_walk_pid=""
_prbw_walk_for=""
build_win_check_ahead() {
  local stamp=$BUILD_WIN/.prbw-built-$1
  _prbw_walk_pid="" _prbw_walk_for="$*"
  _prbw_built_current "$stamp" "${@:2}" || return 1
  _prbw_sources_newer "$stamp" tests &
  _prbw_walk_pid=$!
}

# build_win for the given targets unless nothing they are built from
# changed since the last time this did build them: no file in the sources,
# the tree's cache, the packages it is built with (PRBW_WIN_BUILD_PACKAGES)
# or the cached libjpeg is newer than that build's start, and its outputs are
# there. The same test of times make does, but one walk of the sources
# instead of make's pass over every target, which takes seconds even when
# there is nothing to do. A walk started ahead for NAME and these outputs
# (build_win_check_ahead) gives its answer instead of a walk of its own.
#   build_win_if_changed NAME OUTPUT... -- CMAKE_BUILD_ARGS...
build_win_if_changed() {
  local name=$1 stamp=$BUILD_WIN/.prbw-built-$1 outputs=() ahead=$_prbw_walk_pid
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do outputs+=("$1"); shift; done
  shift
  [ "$_prbw_walk_for" = "$name ${outputs[*]}" ] || ahead=""
  _prbw_walk_pid="" _prbw_walk_for=""
  if _prbw_built_current "$stamp" "${outputs[@]}"; then
    if [ -n "$ahead" ]; then
      wait "$ahead" || return 0
    else
      # The tests' tree builds none of the program's targets.
      _prbw_sources_newer "$stamp" tests || return 0
    fi
  fi
  # Marked at the start: an edit made while it builds is seen next time.
  # A fresh clone (or a new PRBW_BUILD) has no tree to mark in yet.
  mkdir -p "$BUILD_WIN"
  local lists=()
  dpkg_lists lists "${PRBW_WIN_BUILD_PACKAGES[@]}"
  _prbw_source_roots
  printf '%s\n' "${_prbw_roots[*]}" "${lists[@]}" >"$stamp.start"
  build_win "$@" || return
  mv -f "$stamp.start" "$stamp"
}

build_win() {
  _prbw_configure "$BUILD_WIN" -S "$ROOT" -B "$BUILD_WIN" \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPRBW_JPEG_ROOT="$PRBW_JPEG" || return
  cmake --build "$BUILD_WIN" -j"$JOBS" "$@"
}

build_native() {
  CC=clang CXX=clang++ _prbw_configure "$BUILD_NATIVE" -S "$ROOT" -B "$BUILD_NATIVE" \
      -DCMAKE_BUILD_TYPE=Debug -DPRBW_SANITIZE=ON || return
  cmake --build "$BUILD_NATIVE" -j"$JOBS" "$@"
}

# Optimised a little: libFuzzer's speed counts, and -O1 keeps the sanitizers'
# reports readable.
build_fuzz() {
  CC=clang CXX=clang++ _prbw_configure "$BUILD_FUZZ" -S "$ROOT" -B "$BUILD_FUZZ" \
      -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_FLAGS_FUZZ="-O1 -g" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g" \
      -DPRBW_FUZZ=ON -DPRBW_JPEG_SOURCE="$PRBW_JPEG_SOURCE" || return
  cmake --build "$BUILD_FUZZ" -j"$JOBS" "$@"
}
