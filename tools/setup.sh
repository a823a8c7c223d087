#!/usr/bin/env bash
# Machine set-up shared by prbw.sh and test.sh. Installs only what is missing;
# a second run with nothing changed since the last complete one returns at
# once.
# Usage: tools/setup.sh            (as root on Debian)
set -euo pipefail

PRBW_CACHE=${PRBW_CACHE:-/var/cache/prbw}
# Named after its build: a machine holding an earlier build (no SIMD)
# builds this one beside it instead of linking the old one.
JPEG_PREFIX="$PRBW_CACHE/libjpeg-simd-mingw64"
# Debian's libjpeg-turbo source package, unpacked: the mingw build above
# and the fuzz tree (instrumented like the code it fuzzes) build from it.
JPEG_SOURCE="$PRBW_CACHE/libjpeg-turbo-source"

# Every package the scripts and tests rely on, each with a file it must
# provide: apt with --no-install-recommends leaves out what is only
# recommended (wine64 does not bring fonts-wine), so a present package is
# checked by its file too.
PROVIDES=(
  "cmake                       /usr/bin/cmake"
  "make                        /usr/bin/make"
  "g++-mingw-w64-x86-64-posix  /usr/bin/x86_64-w64-mingw32-g++-posix"
  "binutils-mingw-w64-x86-64   /usr/bin/x86_64-w64-mingw32-objdump"
  "llvm                        /usr/bin/llvm-readobj"
  "wine64                      /usr/lib/wine/wine64"
  "fonts-wine                  /usr/share/wine/fonts/tahoma.ttf"
  "fonts-dejavu-core           /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
  "fonts-dejavu-extra          /usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf"
  "fonts-urw-base35            /usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1"
  "fonts-liberation            /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
  "xvfb                        /usr/bin/Xvfb"
  "x11-utils                   /usr/bin/xprop"
  "googletest                  /usr/src/googletest/CMakeLists.txt"
  "libz-mingw-w64-dev          /usr/x86_64-w64-mingw32/include/zlib.h"
  "libjpeg62-turbo-dev         /usr/include/jpeglib.h"
  "nasm                        /usr/bin/nasm"
  "clang                       /usr/bin/clang++"
  "fp-utils                    /usr/bin/chmcmd"
  "python3                     /usr/bin/python3"
  "gnumeric                    /usr/bin/ssconvert"
  "python3-xlrd                /usr/lib/python3/dist-packages/xlrd/__init__.py"
  "cups                        /usr/sbin/cupsfilter"
  "cups-daemon                 /usr/sbin/cupsd"
  "cups-client                 /usr/sbin/lpadmin"
  "printer-driver-cups-pdf     /usr/lib/cups/backend/cups-pdf"
  "poppler-utils               /usr/bin/pdftotext"
  "libjpeg-turbo-progs         /usr/bin/djpeg"
  "giflib-tools                /usr/bin/giftext"
  "netpbm                      /usr/bin/bmptopnm"
  "imagemagick                 /usr/bin/mogrify"
  "libxml2-utils               /usr/bin/xmllint"
  "jdupes                      /usr/bin/jdupes"
  "fdupes                      /usr/bin/fdupes"
  "time                        /usr/bin/time"
  "iproute2                    /usr/sbin/ip"
  "iputils-ping                /usr/bin/ping"
  "traceroute                  /usr/bin/traceroute.db"
  "nmap                        /usr/bin/nmap"
  "microsocks                  /usr/bin/microsocks"
  "tinyproxy-bin               /usr/bin/tinyproxy"
  "util-linux                  /usr/bin/unshare"
  "sntp                        /usr/bin/sntp"
  "ntpsec-ntpdig               /usr/bin/ntpdig"
  "giflib-tools                /usr/bin/gifbuild"
  "icoutils                    /usr/bin/icotool"
  "python3-pil                 /usr/lib/python3/dist-packages/PIL/__init__.py"
)
PACKAGES=()
for entry in "${PROVIDES[@]}"; do PACKAGES+=("${entry%% *}"); done

# A complete set-up leaves a stamp holding this package list, and beside it
# the file lists dpkg keeps of those packages (tools/dpkg-lists.sh). While
# none of those packages was installed, upgraded or removed since (another
# package's install changes nothing here) and every file is still there,
# nothing is asked of dpkg: each query reads its whole database. Builtins
# only: prbw.sh sources this part and asks setup_current before every run.
case ${BASH_SOURCE[0]} in */*) _prbw_tools=${BASH_SOURCE[0]%/*} ;; *) _prbw_tools=. ;; esac
source "$_prbw_tools/dpkg-lists.sh"
STAMP=$PRBW_CACHE/setup-done
STAMP_LISTS=$PRBW_CACHE/setup-packages
printf -v WANT '%s\n' "${PROVIDES[@]}" "$JPEG_PREFIX" "$JPEG_SOURCE"
all_present() {
  local entry
  for entry in "${PROVIDES[@]}"; do [ -e "${entry##* }" ] || return 1; done
  [ -f "$JPEG_PREFIX/lib/libjpeg.a" ] && [ -f "$JPEG_PREFIX/include/jpeglib.h" ] &&
    [ -f "$JPEG_SOURCE/CMakeLists.txt" ]
}
setup_current() {
  [ -f "$STAMP" ] && [ -f "$STAMP_LISTS" ] && all_present || return 1
  local done="" lists=()
  IFS= read -r -d '' done <"$STAMP" || true
  [ "$done" = "$WANT" ] || return 1
  mapfile -t lists <"$STAMP_LISTS"
  [ ${#lists[@]} -gt 0 ] && dpkg_lists_older "$STAMP" "${lists[@]}"
}
# Sourced: the check alone.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
setup_current && exit 0

log() { printf 'setup: %s\n' "$*" >&2; }

need_root() {
  if [ "$(id -u)" != 0 ]; then
    log "packages are missing and installing them needs root: $*"
    exit 1
  fi
}

apt_updated=0
apt_update() {
  if [ $apt_updated = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    apt_updated=1
  fi
}

install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} = 0 ] && return 0
  need_root "${missing[@]}"
  log "installing ${missing[*]}"
  apt_update
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# deb-src entries with the same URIs as the configured deb ones, so that
# apt-get source works; written once into a file of our own.
enable_deb_src() {
  local out=/etc/apt/sources.list.d/prbw-deb-src.sources
  [ -f "$out" ] && return 0
  local tmp
  tmp=$(mktemp)
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$out" ] && continue
    # deb822 stanzas: keep the ones whose Types carry "deb", as deb-src
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         { n = split($0, lines, "\n"); out = ""; keep = 0
           for (i = 1; i <= n; i++) {
             if (lines[i] ~ /^Types:/) {
               m = split(substr(lines[i], 7), t, /[ \t]+/)
               for (j = 1; j <= m; j++) if (t[j] == "deb") keep = 1
               lines[i] = "Types: deb-src"
             }
             out = out (i > 1 ? "\n" : "") lines[i]
           }
           if (keep) print out }' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    local line
    while IFS= read -r line; do
      case "$line" in
        "deb "*) printf 'Types: deb-src\n%s\n\n' "$(echo "$line" | awk '{
            i=2; opts="";
            if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            printf "URIs: %s\nSuites: %s\nComponents:", $i, $(i+1);
            for (j=i+2;j<=NF;j++) printf " %s", $j }')" >>"$tmp" ;;
      esac
    done </etc/apt/sources.list
  fi
  mv "$tmp" "$out"
  chmod 644 "$out"
  apt_updated=0
}

# The source package of the system's libjpeg-turbo, unpacked once (patches
# applied) into the cache.
fetch_libjpeg_source() {
  [ -f "$JPEG_SOURCE/CMakeLists.txt" ] && [ -f "$JPEG_SOURCE/jpeglib.h" ] && return 0
  need_root libjpeg-turbo source
  install_packages dpkg-dev
  enable_deb_src
  apt_update
  local work
  work=$(mktemp -d)
  (
    cd "$work"
    apt-get source -q libjpeg-turbo >/dev/null 2>&1
    src=$(find . -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
    [ -n "$src" ] || { log "apt-get source libjpeg-turbo gave no source tree"; exit 1; }
    mkdir -p "$PRBW_CACHE"
    rm -rf "$JPEG_SOURCE.tmp"
    mv "$src" "$JPEG_SOURCE.tmp"
  )
  rm -rf "$JPEG_SOURCE"
  mv "$JPEG_SOURCE.tmp" "$JPEG_SOURCE"
  rm -rf "$work"
}

# libjpeg (release 6 interface), cross-built static from Debian's
# libjpeg-turbo source package; cached outside the source tree. With its
# SIMD paths (nasm, win64 objects): the full-size decode takes about a third
# of the time; REQUIRE_SIMD makes a build without them fail here.
build_libjpeg() {
  [ -f "$JPEG_PREFIX/lib/libjpeg.a" ] && [ -f "$JPEG_PREFIX/include/jpeglib.h" ] && return 0
  need_root libjpeg
  local ROOT
  ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  fetch_libjpeg_source
  local work
  work=$(mktemp -d)
  log "building libjpeg for mingw in $work"
  (
    cd "$work"
    cmake -S "$JPEG_SOURCE" -B build -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
      -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DWITH_JPEG8=OFF \
      -DCMAKE_ASM_NASM_COMPILER=/usr/bin/nasm -DCMAKE_ASM_NASM_OBJECT_FORMAT=win64 \
      -DCMAKE_INSTALL_PREFIX="$JPEG_PREFIX.tmp" >/dev/null
    cmake --build build -j"$(nproc)" >/dev/null
    cmake --install build >/dev/null
  )
  rm -rf "$JPEG_PREFIX"
  mkdir -p "$PRBW_CACHE"
  mv "$JPEG_PREFIX.tmp" "$JPEG_PREFIX"
  # libjpeg-turbo may install into lib64 or lib
  [ -d "$JPEG_PREFIX/lib" ] || ln -s lib64 "$JPEG_PREFIX/lib"
  rm -rf "$work"
}

# Each package's file is there, or set-up fails here naming it.
check_provided() {
  local entry pkg file bad=0
  for entry in "${PROVIDES[@]}"; do
    pkg=${entry%% *}
    file=${entry##* }
    if [ ! -e "$file" ]; then
      log "package $pkg is installed but $file is missing"
      bad=1
    fi
  done
  [ $bad = 0 ]
}

install_packages "${PACKAGES[@]}"
check_provided
fetch_libjpeg_source
build_libjpeg
# Where the cache is not ours to write, the next run checks again.
dpkg_lists LISTS "${PACKAGES[@]}"
{ mkdir -p "$PRBW_CACHE" && printf '%s\n' "${LISTS[@]}" >"$STAMP_LISTS" && printf '%s' "$WANT" >"$STAMP"; } 2>/dev/null ||
  true
