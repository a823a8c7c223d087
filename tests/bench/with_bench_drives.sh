#!/usr/bin/env bash
# with_bench_drives.sh PREFIX FOLDER COMMAND...: runs COMMAND with two
# drives of the Wine prefix PREFIX: q: an empty folder (PRBW_TEST_DRIVE)
# and y: a 4 MB tmpfs, too small for the disk tests' 10 MB file
# (PRBW_SMALL_DRIVE; left out when mounting is not allowed here). Both are
# removed afterwards.
set -uo pipefail
prefix=$1
folder=$2
shift 2
small="$folder-small"
link="$prefix/dosdevices/y:"
mkdir -p "$small"
mounted=
if mount -t tmpfs -o size=4m prbw-bench "$small" 2>/dev/null; then
  mounted=1
  ln -sfn "$small" "$link"
fi
cleanup() {
  rm -f "$link"
  [ -n "$mounted" ] && umount "$small"
  rmdir "$small" 2>/dev/null
}
trap cleanup EXIT
if [ -n "$mounted" ]; then
  export PRBW_SMALL_DRIVE=y: PRBW_SMALL_DIR=$small
fi
export PRBW_BENCH_DIR=$folder
"$(dirname "$0")/../maintenance/with_drive.sh" "$prefix" q "$folder" "$@"
