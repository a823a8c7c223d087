#!/usr/bin/env bash
# Screenshots of every view, and their comparison pixel for pixel: proof
# that a change of layout code left the views as they were.
#   tools/view-shots.sh take DIR [EXE]
#       starts EXE (default: the build tree's prbw.exe) under an Xvfb and a
#       Wine prefix of its own (made afresh in DIR, so every run starts from
#       the same settings), opens every shortcut-bar button in turn as the
#       mouse does (tests/app/window_driver), and saves the screen after
#       each as DIR/G-B.png; DIR/index.txt names each picture's button.
#   tools/view-shots.sh compare BEFORE AFTER [NOISE]
#       compares each picture of BEFORE with AFTER's (ImageMagick's
#       compare -metric AE) and prints every view that differs. NOISE is a
#       second set taken with BEFORE's program: what differs between those
#       two runs (the clock, the load gauges, live lists) is left out of
#       the comparison, widened to whole text lines. Exit code 1 when a
#       view differs or is missing.
# Build the driver first: source tools/build.sh; build_win --target window_driver prbw
# The pictures are large: keep DIR under /tmp, never in the repository.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tools/build.sh"
# How long a view gets to build and fill before its picture is taken.
SETTLE=${VIEW_SHOTS_SETTLE:-2}

usage() {
  echo "usage: $0 take DIR [EXE] | compare BEFORE AFTER [NOISE]" >&2
  exit 2
}

take() {
  local dir=$1 exe=${2:-$BUILD_WIN/prbw.exe}
  local driver=$BUILD_WIN/tests/app/window_driver.exe
  [ -f "$exe" ] || { echo "view-shots: no program $exe" >&2; exit 2; }
  [ -f "$driver" ] || { echo "view-shots: no driver $driver (build_win --target window_driver)" >&2; exit 2; }
  command -v import >/dev/null || { echo "view-shots: ImageMagick's import is missing (tools/setup.sh)" >&2; exit 2; }
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  rm -f "$dir"/*.png "$dir/index.txt"
  # The program runs from a copy: the build tree may be rebuilt meanwhile.
  cp "$exe" "$dir/prbw.exe"
  source "$ROOT/tools/wine-env.sh"
  unset DISPLAY WINEPREFIX
  local prefix=$dir/prefix pid=""
  rm -rf "$prefix"
  wine_env_display
  trap 'wine_env_stop' EXIT
  wine_env_prefix "$prefix"
  wine_env_server "$prefix"
  export WINEPREFIX=$prefix
  (cd "$dir" && exec "$WINE64" "$dir/prbw.exe" >"$dir/prbw.log" 2>&1) &
  pid=$!
  drive() { "$WINE64" "$driver" "$@"; }
  drive answers || { echo "view-shots: the program's window never answered" >&2; exit 1; }
  # The first gather runs after the window shows: clicks meanwhile are
  # refused as busy.
  sleep 8
  local g b caption status=0
  for g in $(seq 0 9); do
    for b in $(seq 0 14); do
      caption=$(drive shortcut "$g" "$b" 2>/dev/null) || {
        # Past the group's last button, or a box in front of the window.
        [ -n "$caption" ] || break
      }
      caption=$(printf '%s' "$caption" | tr -d '\r')
      sleep "$SETTLE"
      import -window root "$dir/$g-$b.png" || status=1
      # A box or form the view opened goes before the next button.
      drive dismiss >/dev/null 2>&1 || status=1
      printf '%s-%s\t%s\n' "$g" "$b" "$caption" >>"$dir/index.txt"
    done
  done
  drive close || true
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "view-shots: $(wc -l <"$dir/index.txt") views in $dir"
  return $status
}

# The picture with the pixels of MASK (white where volatile) blacked out.
masked() { convert "$1" \( "$2" -negate \) -compose multiply -composite "$3"; }

compare_sets() {
  local before=$1 after=$2 noise=${3:-} status=0 n=0 same=0
  tmp=$(mktemp -d)
  trap 'rm -rf "${tmp:-}"' EXIT
  local f name caption ae a b
  if [ -n "$noise" ]; then
    # What differs between the two runs of one program, view by view, and
    # what differs in most views (the status line's clock and load): the
    # frame's own, left out of every view.
    for f in "$before"/*.png; do
      name=$(basename "$f" .png)
      [ -f "$noise/$name.png" ] || continue
      compare -metric AE "$f" "$noise/$name.png" -compose src -highlight-color white -lowlight-color black \
        "$tmp/raw-$name.png" 2>/dev/null
    done
    convert "$tmp"/raw-*.png -evaluate-sequence mean -threshold 5% "$tmp/frame.png"
  fi
  for f in "$before"/*.png; do
    name=$(basename "$f" .png)
    caption=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$before/index.txt" 2>/dev/null)
    n=$((n + 1))
    if [ ! -f "$after/$name.png" ]; then
      echo "MISSING $name $caption"
      status=1
      continue
    fi
    a=$f b=$after/$name.png
    if [ -n "$noise" ] && [ -f "$tmp/raw-$name.png" ]; then
      # Volatile pixels, widened to the text lines and gauges they sit in.
      convert "$tmp/raw-$name.png" "$tmp/frame.png" -compose lighten -composite \
        -morphology Dilate Rectangle:81x1 -morphology Dilate Rectangle:1x11 "$tmp/mask.png"
      masked "$f" "$tmp/mask.png" "$tmp/a.png"
      masked "$b" "$tmp/mask.png" "$tmp/b.png"
      a=$tmp/a.png b=$tmp/b.png
    fi
    ae=$(compare -metric AE "$a" "$b" null: 2>&1)
    if [ "$ae" = 0 ]; then
      same=$((same + 1))
    else
      echo "DIFFERS $name $caption: $ae pixels"
      status=1
    fi
  done
  echo "view-shots: $same of $n views equal${noise:+ (volatile areas of $noise left out)}"
  return $status
}

case "${1:-}" in
  take) [ $# -ge 2 ] || usage; take "$2" "${3:-}" ;;
  compare) [ $# -ge 3 ] || usage; compare_sets "$2" "$3" "${4:-}" ;;
  *) usage ;;
esac
