#!/bin/sh
# Runs the icon test under Wine, which leaves the icons and cursor it made
# from pictures in OUT-FOLDER, then opens them with icoutils' icotool: each
# lists with its size and depth, and extracts to the picture's pixels
# (the .rgba beside it: transparent pixels have alpha 0).
# Usage: check_icons.sh WINE-RUN PREFIX TEST.exe OUT-FOLDER
set -e
wine_run=$1 prefix=$2 exe=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
PRBW_ICONS_OUT="Z:$out" "$wine_run" "$prefix" "$exe"

fail=0
# 16-bit icons hold bit fields, which icotool does not read.
for bits in 1 4 8 24 32; do
  f=$out/conv$bits.ico
  [ -f "$f" ] || { echo "$f: missing"; fail=1; continue; }
  case $bits in 1) pal=2 ;; 4) pal=16 ;; 8) pal=256 ;; *) pal=0 ;; esac
  want="--icon --index=1 --width=16 --height=12 --bit-depth=$bits --palette-size=$pal"
  got=$(icotool -l "$f")
  [ "$got" = "$want" ] || { echo "$f: icotool -l says '$got', not '$want'"; fail=1; }
  mkdir -p "$out/x$bits"
  icotool -x -o "$out/x$bits" "$f"
  python3 "$here/png_pixels.py" "$out/x$bits"/*.png "$out/conv$bits.rgba" || { echo "$f: extracted pixels differ"; fail=1; }
done
want="--cursor --index=1 --width=16 --height=12 --bit-depth=8 --palette-size=256 --hotspot-x=9 --hotspot-y=4"
got=$(icotool -l "$out/conv.cur")
[ "$got" = "$want" ] || { echo "conv.cur: icotool -l says '$got', not '$want'"; fail=1; }
[ $fail = 0 ] && echo "check_icons: icotool lists and extracts every icon alike"
exit $fail
