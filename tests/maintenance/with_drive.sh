#!/usr/bin/env bash
# with_drive.sh [--loop] PREFIX LETTER FOLDER COMMAND...: runs COMMAND with
# a fresh, empty FOLDER mapped to drive LETTER of the Wine prefix PREFIX
# (through its dosdevices), so a test walks only its own files and never
# Z:. The command finds the drive in PRBW_TEST_DRIVE ("s:"). With --loop
# FOLDER holds "loop", a symbolic link to FOLDER itself, for tests of walks
# that must not follow links. The drive and the folder are removed
# afterwards.
set -uo pipefail
loop=
if [ "$1" = --loop ]; then
  loop=1
  shift
fi
prefix=$1
letter=$2
folder=$3
shift 3
link="$prefix/dosdevices/$letter:"
if [ -e "$link" ] && [ ! -L "$link" ]; then
  echo "with_drive.sh: $link exists and is not a link" >&2
  exit 1
fi
rm -rf "$folder"
mkdir -p "$folder"
[ -n "$loop" ] && ln -s "$folder" "$folder/loop"
ln -sfn "$folder" "$link"
cleanup() {
  rm -f "$link"
  rm -rf "$folder"
}
trap cleanup EXIT
PRBW_TEST_DRIVE="$letter:" "$@"
