# Sourced by prbw.sh and test.sh: configure (once) and build the two trees.
#   build/win     the Windows program and its tests (mingw-w64, run under Wine)
#   build/native  the portable sources and their tests (clang, ASan/UBSan)
#   build/fuzz    the libFuzzer targets, every library instrumented (clang)
ROOT=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
BUILD_WIN=${PRBW_BUILD:-$ROOT/build}/win
BUILD_NATIVE=${PRBW_BUILD:-$ROOT/build}/native
BUILD_FUZZ=${PRBW_BUILD:-$ROOT/build}/fuzz
PRBW_CACHE=${PRBW_CACHE:-/var/cache/prbw}
JOBS=${JOBS:-$(nproc)}

# Configuring every time is cheap and picks up folders added since the
# last run (the top-level list only includes folders that exist).
build_win() {
  cmake -S "$ROOT" -B "$BUILD_WIN" \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPRBW_JPEG_ROOT="$PRBW_CACHE/libjpeg-mingw64" >/dev/null
  cmake --build "$BUILD_WIN" -j"$JOBS" "$@"
}

build_native() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_NATIVE" \
      -DCMAKE_BUILD_TYPE=Debug -DPRBW_SANITIZE=ON >/dev/null
  cmake --build "$BUILD_NATIVE" -j"$JOBS" "$@"
}

# Optimised a little: libFuzzer's speed counts, and -O1 keeps the sanitizers'
# reports readable.
build_fuzz() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD_FUZZ" \
      -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_FLAGS_FUZZ="-O1 -g" -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g" \
      -DPRBW_FUZZ=ON >/dev/null
  cmake --build "$BUILD_FUZZ" -j"$JOBS" "$@"
}
