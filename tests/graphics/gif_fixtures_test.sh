#!/bin/bash
# Every GIF fixture through gif_frames against its committed output, then
# through gif_resave with both encoders: the copies compose alike, and
# giflib's own readers (giftext, gifbuild -d) read them as they read the
# original wherever they can read the original at all.
#   gif_fixtures_test.sh GIF_FRAMES GIF_RESAVE FIXTURE_DIR
# PRBW_UPDATE=1 rewrites the expected outputs.
set -u
frames=$1 resave=$2 dir=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
bad() {
  echo "FAIL: $*"
  fail=1
}

# What giflib shows of a file, without what a re-encoding may change: the
# file name, the header's colour resolution and version, and the interlace
# of frames with local colours (always written non-interlaced).
giflib_view() {
  giftext "$1" 2>&1 | sed -e '1,2d' -e 's/ColorResolution = [0-9]*, //' -e 's/Image is Interlaced/Image is Non Interlaced/'
  gifbuild -d "$1" 2>&1 | grep -v -e '^#' -e '^image interlaced$' -e '^screen colors '
}

for gif in "$dir"/*.gif; do
  name=$(basename "$gif" .gif)
  "$frames" "$gif" >"$tmp/$name.out"
  if [ "${PRBW_UPDATE:-}" = 1 ]; then
    cp "$tmp/$name.out" "$dir/$name.expected"
  elif ! diff -u "$dir/$name.expected" "$tmp/$name.out"; then
    bad "$name: gif_frames differs from $name.expected"
  fi
  grep '^composed' "$tmp/$name.out" >"$tmp/$name.composed"
  # giflib reads the original cleanly: the copies must read the same.
  giflib_ok=0
  giftext "$gif" >/dev/null 2>&1 && gifbuild -d "$gif" >/dev/null 2>&1 && giflib_ok=1
  for enc in lzw rle; do
    flag=; [ $enc = rle ] && flag=-r
    copy=$tmp/$name.$enc.gif
    if ! "$resave" $flag "$gif" "$copy" 2>"$tmp/err"; then
      bad "$name ($enc): gif_resave failed: $(cat "$tmp/err")"
      continue
    fi
    "$frames" "$copy" | grep '^composed' >"$tmp/$name.$enc.composed"
    cmp -s "$tmp/$name.composed" "$tmp/$name.$enc.composed" || bad "$name ($enc): the copy composes differently"
    if ! giftext "$copy" >/dev/null 2>&1 || ! gifbuild -d "$copy" >/dev/null 2>&1; then
      bad "$name ($enc): giflib cannot read the copy"
    elif [ $giflib_ok = 1 ]; then
      diff <(giflib_view "$gif") <(giflib_view "$copy") >"$tmp/diff" || bad "$name ($enc): giflib reads the copy differently: $(head -20 "$tmp/diff")"
    fi
  done
done
[ $fail = 0 ] && echo "all fixtures pass"
exit $fail
