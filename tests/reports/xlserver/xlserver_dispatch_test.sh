#!/bin/sh
# Runs the server's Windows test under Wine, then opens the workbook it
# saved with ssconvert and xlrd.
# Usage: xlserver_dispatch_test.sh WINE-RUN PREFIX TEST.exe OUT-FOLDER CHECK-SCRIPT
set -e
wine_run=$1 prefix=$2 exe=$3 out=$4 check=$5
rm -rf "$out"
mkdir -p "$out"
PRBW_XLS_OUT="Z:$out" "$wine_run" "$prefix" "$exe"
/usr/bin/python3 "$check" "$out/export.xls" "$out/export.json"
echo "ssconvert and xlrd read the exported workbook"
