#!/usr/bin/env bash
# Runs a printing test program, then reads back what the PDF queue wrote.
#   check_printout.sh EXPECT_DIR command...
# The program writes job1.expect, job2.expect ... into EXPECT_DIR (given to
# it as PRBW_EXPECT_DIR, a Windows path), one per job in printing order; the
# queue writes one PDF per job into PRBW_PDF_OUT. Checked per job: the page
# count, the paper size, lines of text, whole texts over lines, the right
# edge of every word, the fonts, and that lines starting with a given
# prefix end at the same x on every page. Page 1 of each job is also left
# as a picture (jobN-page1.png) to look at.
set -uo pipefail
expect_dir=$1
shift
if [ -z "${PRBW_PDF_OUT:-}" ] || [ -z "${CUPS_SERVER:-}" ]; then
  echo "check_printout: no PDF queue (PRBW_PDF_OUT, CUPS_SERVER): run through ./test.sh" >&2
  exit 1
fi
for tool in pdftotext pdfinfo pdftoppm pdffonts; do
  command -v $tool >/dev/null || { echo "check_printout: $tool missing (poppler-utils): run tools/setup.sh" >&2; exit 1; }
done
rm -rf "$expect_dir"
mkdir -p "$expect_dir"
rm -f "$PRBW_PDF_OUT"/*.pdf
win_dir="Z:$(echo "$expect_dir" | sed 's|/|\\|g')"
PRBW_EXPECT_DIR=$win_dir "$@"
rc=$?
[ $rc = 0 ] || { echo "check_printout: the printing program failed ($rc)" >&2; exit $rc; }

jobs=$(ls "$expect_dir"/job*.expect 2>/dev/null | wc -l)
[ "$jobs" -gt 0 ] || { echo "check_printout: the program printed nothing" >&2; exit 1; }
# The PDFs come after the spooler and Ghostscript are done; by job number.
pdfs=()
for i in $(seq 1 600); do
  mapfile -t pdfs < <(ls "$PRBW_PDF_OUT"/*.pdf 2>/dev/null | sed -E 's/.*job_([0-9]+)\.pdf$/\1 &/' | sort -n | cut -d' ' -f2-)
  [ ${#pdfs[@]} -ge "$jobs" ] && break
  sleep 0.2
done
sleep 2
mapfile -t pdfs < <(ls "$PRBW_PDF_OUT"/*.pdf 2>/dev/null | sed -E 's/.*job_([0-9]+)\.pdf$/\1 &/' | sort -n | cut -d' ' -f2-)
if [ ${#pdfs[@]} != "$jobs" ]; then
  echo "check_printout: $jobs jobs expected, the queue wrote ${#pdfs[@]} PDF(s): ${pdfs[*]}" >&2
  exit 1
fi

fail=0
for n in $(seq 1 "$jobs"); do
  pdf=${pdfs[$((n - 1))]}
  exp="$expect_dir/job$n.expect"
  # A subset of Liberation Serif maps its semicolon's glyph to U+037E (the
  # Greek question mark, drawn alike): read back as the semicolon it is.
  text=$(pdftotext "$pdf" - | sed 's/\xcd\xbe/;/g' | tr -s ' \t' ' ')
  info=$(pdfinfo "$pdf")
  pdftoppm -png -r 50 -f 1 -l 1 -singlefile "$pdf" "$expect_dir/job$n-page1"
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    key=${line%% *}
    value=${line#* }
    case $key in
      pages)
        got=$(echo "$info" | awk '/^Pages:/ { print $2 }')
        [ "$got" = "$value" ] || { echo "job $n: $got pages, expected $value" >&2; fail=1; } ;;
      size)
        # As the page is shown: a rotated page has its sides exchanged.
        got=$(echo "$info" | awk '/^Page size:/ { w = int($3 + 0.5); h = int($5 + 0.5) }
                                  /^Page rot:/ { r = $3 % 180 }
                                  END { if (r == 90) printf "%d %d", h, w; else printf "%d %d", w, h }')
        [ "$got" = "$value" ] || { echo "job $n: page size $got pt, expected $value" >&2; fail=1; } ;;
      text)
        want=$(echo "$value" | tr -s ' \t' ' ')
        grep -qF -- "$want" <<<"$text" || { echo "job $n: no line \"$want\"" >&2; fail=1; } ;;
      whole)
        # Over line breaks: the texts compared without their white space.
        want=$(printf '%s' "$value" | tr -d ' \t\n')
        grep -qF -- "$want" <<<"$(printf '%s' "$text" | tr -d ' \t\n')" ||
          { echo "job $n: the text \"$value\" is not whole" >&2; fail=1; } ;;
      font)
        # Every font the PDF names (past a subset's "ABCDEF+" tag).
        got=$(pdffonts "$pdf" | awk 'NR > 2 { n = $1; sub(/^[A-Z]+\+/, "", n); print n }' | sort -u)
        [ -n "$got" ] && ! grep -qv -- "^$value" <<<"$got" ||
          { echo "job $n: fonts $(echo $got), expected $value" >&2; fail=1; } ;;
      inside)
        over=$(pdftotext -bbox "$pdf" - | awk -v limit="$value" '/<word / {
            match($0, /xMax="[0-9.]+"/); x = substr($0, RSTART + 6, RLENGTH - 7) + 0
            if (x > limit) { w = $0; sub(/.*">/, "", w); sub(/<\/word>.*/, "", w); print w " (" x " pt)" } }')
        [ -z "$over" ] || { echo "job $n: words past $value pt: $(echo $over)" >&2; fail=1; } ;;
      right)
        # The right end of every word run that starts with the prefix, per page.
        ends=$(pdftotext -bbox "$pdf" - | awk -v first="${value%% *}" '
          /<page / { page++ }
          /<word / {
            match($0, /xMax="[0-9.]+"/); x = substr($0, RSTART + 6, RLENGTH - 7)
            match($0, /yMin="[0-9.]+"/); y = substr($0, RSTART + 6, RLENGTH - 7)
            w = $0; sub(/.*">/, "", w); sub(/<\/word>.*/, "", w)
            if (w == first) { inrun = 1; runy = y }
            else if (inrun && y != runy) { inrun = 0 }
            if (inrun) last[page] = x
          }
          END { for (p = 1; p <= page; p++) print last[p] }')
        spread=$(echo "$ends" | awk 'NF { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 } END { print max - min }')
        count=$(echo "$ends" | awk 'NF' | wc -l)
        if [ "$count" = 0 ] || awk -v s="$spread" 'BEGIN { exit !(s > 1.0) }'; then
          echo "job $n: lines starting \"$value\" end at different places: $(echo $ends)" >&2
          fail=1
        fi ;;
    esac
  done <"$exp"
done
[ $fail = 0 ] && echo "check_printout: $jobs job(s) printed as expected"
exit $fail
