#!/usr/bin/env bash
# Runs the viewer's test, then opens what it saved with the real readers
# and reads its printout back from the PDF queue.
#   check_viewer_files.sh OUT_DIR command...
# Each saved file is read by the program its extension belongs to:
# .bmp and .png (the picture's own format, a bitmap) by bmptopnm, .jpg and
# .jpeg by djpeg, .gif by giftext: the picture's size must come back;
# .ico and .cur by icotool: one icon or one cursor listed. The pictures of
# other programs come back with their pixels and depth (resave_pixels.py).
# The printed page must hold the red square whole,
# across the page's width and centred.
set -uo pipefail
out=$1
shift
for tool in bmptopnm djpeg cjpeg ppmtobmp giftext gif2rgb icotool pdftoppm; do
  command -v $tool >/dev/null || { echo "check_viewer_files: $tool missing: run tools/setup.sh" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
print=
if [ -n "${PRBW_PDF_OUT:-}" ] && [ -n "${CUPS_SERVER:-}" ]; then
  print=1
  rm -f "$PRBW_PDF_OUT"/*.pdf
fi
# Pictures written by other programs, which the test opens and saves in
# every format; what it saves is read back by other programs again.
here=$(cd "$(dirname "$0")" && pwd)
/usr/bin/python3 "$here/resave_pixels.py" make "$out/in" || exit 1
mkdir -p "$out/resaved"
PRBW_VIEWER_OUT="Z:$(echo "$out" | sed 's|/|\\|g')" PRBW_VIEWER_IN="Z:$(echo "$out/in" | sed 's|/|\\|g')" \
  PRBW_VIEWER_PRINT=$print "$@" || exit $?

fail=0
size_of_pnm() { head -c 64 | tr -s ' \n\t' ' ' | cut -d' ' -f2,3; }
check() {  # file reader-output want
  if [ "$2" != "$3" ]; then echo "check_viewer_files: $1: read as \"$2\", not \"$3\"" >&2; fail=1; fi
}
for f in "$out"/saved.*; do
  case "${f##*.}" in
    bmp|png) check "$f" "$(bmptopnm "$f" 2>/dev/null | size_of_pnm)" "96 64" ;;
    jpg|JPEG|jpeg) check "$f" "$(djpeg "$f" 2>/dev/null | size_of_pnm)" "96 64" ;;
    gif) check "$f" "$(giftext "$f" 2>/dev/null | grep -m1 -o 'Width = [0-9]*, Height = [0-9]*')" "Width = 96, Height = 64" ;;
    ico) check "$f" "$(icotool -l "$f" 2>/dev/null | grep -c -- '--icon')" "1" ;;
    cur) check "$f" "$(icotool -l "$f" 2>/dev/null | grep -c -- '--cursor')" "1" ;;
  esac
done
# The 8-bit picture saved at 8 bits reads back at its size.
check "$out/quadrants.bmp" "$(bmptopnm "$out/quadrants.bmp" 2>/dev/null | size_of_pnm)" "6 4"
/usr/bin/python3 "$here/resave_pixels.py" check "$out/in" "$out/resaved" || fail=1
ls "$out"/saved.jpg "$out"/saved.JPEG "$out"/saved.bmp "$out"/saved.png >/dev/null || fail=1

if [ -n "$print" ]; then
  pdf=
  for i in $(seq 1 300); do
    pdf=$(ls "$PRBW_PDF_OUT"/*.pdf 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && break
    sleep 0.2
  done
  sleep 1
  if [ -z "$pdf" ]; then
    echo "check_viewer_files: the printout never reached the queue" >&2
    fail=1
  else
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    check "$pdf pages" "$pages" "1"
    pdftoppm -r 20 -f 1 -l 1 "$pdf" "$out/page"
    cp "$out"/page*.ppm /dev/null 2>&1
    python3 - "$out"/page*.ppm <<'PY' || fail=1
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
px = parts[4]
xs, ys = [], []
for y in range(h):
    for x in range(w):
        r, g, b = px[3 * (y * w + x):3 * (y * w + x) + 3]
        if r > 180 and g < 80 and b < 80:
            xs.append(x); ys.append(y)
if not xs:
    sys.exit("check_viewer_files: no red square on the page")
left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
print(f"page {w}x{h}: square {left},{top}-{right},{bottom}")
ok = abs((right - left + 1) - (bottom - top + 1)) <= 3          # square
ok &= (right - left + 1) >= w - 4                                  # page width
ok &= abs((top + bottom) / 2 - (h - 1) / 2) <= 2                   # centred
if not ok:
    sys.exit("check_viewer_files: the square is not whole across the page, centred")
PY
  fi
fi
exit $fail
