#!/usr/bin/env bash
# Writes every report the command line makes, through ./prbw.sh, so that
# two builds can be compared byte for byte:
#   report_outputs.sh capture DIR    the reports of the current build into DIR
#   report_outputs.sh compare A B    A and B alike apart from volatile lines
# capture writes text.txt (/TEXTREPORT=), export.htm (/HTMLEXPORT=) and the
# custom report of all 22 topics, titled, in each stored output:
# custom0.txt, custom1.htm, custom2.xls (with custom2.csv, its cells as
# ssconvert reads them: the workbook's own bytes carry no fixed layout) and
# custom3.xml.
# compare drops, in both, the lines that differ between two runs of one
# build (see VOLATILE below), then wants the rest identical; it prints
# what it dropped and each difference, and exits 1 on any difference.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

# What moves between two runs of one build, and how it is set aside:
# - dropped: the lines of the up time, free memory (physical, page file,
#   virtual), free disk space (bytes, clusters), the measured CPU
#   frequency, the HTML page's closing date and time, and the environment's
#   DISPLAY (the X display the Wine session was given);
# - the process list (its order follows the process ids): its lines
#   ("<pid>=<path>" and their HTML, XML and cell forms) are compared apart,
#   sorted, with the ids replaced by "#";
# - the global atoms (other programs add and drop theirs, and their numbers
#   follow): their lines are compared apart, sorted, with the atom numbers
#   and the process numbers in "Shell(0x <n>)" replaced by "#", and atoms
#   named by a GUID (made per run) dropped.
# The reports are always written in one folder (the drive list names it).
VOLATILE='System Up Time|DISPLAY|PhysMemFree|PageFileFree|VirtMemFree|FreeSpace|FreeClusters|Frequency|^[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9]+:[0-9]{2}:[0-9]{2} [AP]M<br>'
ATOM='id:[0-9]+ size:'
PID='^#=|<td>#</td><td>|item="#"|^,#,'
normalise() {
  local all
  all=$(sed -E -e 's/^[0-9]+=/#=/' -e 's#<td>[0-9]+</td><td>([A-Z]:\\)#<td>\#</td><td>\1#' \
    -e 's/item="[0-9]+">([A-Z]:\\)/item="#">\1/' -e 's/^,[0-9]+,([A-Z]:\\)/,#,\1/' |
    grep -a -v -E "$VOLATILE" || true)
  grep -a -v -E "$ATOM|$PID" <<<"$all" || true
  echo "---- processes, sorted"
  grep -a -E "$PID" <<<"$all" | LC_ALL=C sort || true
  echo "---- global atoms, sorted"
  grep -a -E "$ATOM" <<<"$all" | sed -E -e 's/id:[0-9]+ size:/id:# size:/' -e 's/\(0x +[0-9a-fA-F]+\)/(0x#)/' |
    grep -a -v -E '[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}' | LC_ALL=C sort || true
}

capture() {
  local dest=$1 work=${TMPDIR:-/tmp}/prbw_report_outputs
  rm -rf "$work"
  mkdir -p "$work" "$dest"
  dest=$(cd "$dest" && pwd)
  cd "$work"
  "$ROOT/prbw.sh" /TEXTREPORT=text.txt /AUTOCLOSE
  "$ROOT/prbw.sh" /HTMLEXPORT=export.htm /AUTOCLOSE
  local prefix=${PRBW_PREFIX:-${PRBW_BUILD:-$ROOT/build}/win/wine}
  local key='HKLM\Software\Brel Software\Probewise XP\CustomReport'
  reg() { WINEPREFIX=$prefix WINEDEBUG=-all /usr/lib/wine/wine64 reg "$@" >/dev/null; }
  local out ext cb
  for out in 0 1 2 3; do
    case $out in 0) ext=txt ;; 1) ext=htm ;; 2) ext=xls ;; 3) ext=xml ;; esac
    reg add "$key" /v sTitle /d "All topics" /f
    for cb in 7 8 9 10 11 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31; do
      reg add "$key" /v "bCB$cb" /d 1 /f
    done
    reg add "$key" /v iOutput /d $out /f
    "$ROOT/prbw.sh" "/CUSTOMREPORT=custom$out.$ext" /AUTOCLOSE
  done
  reg delete "$key" /f
  ssconvert -T Gnumeric_stf:stf_csv custom2.xls custom2.csv >/dev/null 2>&1
  cp -- * "$dest/"
  ls -l "$dest"
}

FILES="text.txt export.htm custom0.txt custom1.htm custom2.csv custom3.xml"

# The file as compared: XML one element a line, then normalised.
comparable() {
  case $1 in
    *.xml) sed 's/></>\n</g' "$1" | normalise ;;
    *) normalise <"$1" ;;
  esac
}

compare() {
  local a=$1 b=$2 rc=0 f
  for f in $FILES; do
    if [ ! -e "$a/$f" ] || [ ! -e "$b/$f" ]; then
      echo "$f: missing in one of them"; rc=1; continue
    fi
    if cmp -s "$a/$f" "$b/$f"; then
      echo "$f: byte-identical"
    elif cmp -s <(comparable "$a/$f") <(comparable "$b/$f"); then
      echo "$f: identical apart from volatile lines ($(diff <(comparable "$a/$f") "$a/$f" | grep -c "^>" || true) of $(wc -l <"$a/$f") lines dropped or compared as a sorted set)"
    else
      echo "$f: DIFFERS"
      diff <(comparable "$a/$f") <(comparable "$b/$f") | head -40 || true
      rc=1
    fi
  done
  return $rc
}

case ${1:-} in
  capture) capture "$2" ;;
  compare) compare "$2" "$3" ;;
  *) echo "usage: $0 capture DIR | compare A B" >&2; exit 2 ;;
esac
