#!/usr/bin/env bash
# with_own_server.sh ROOT PREFIX COMMAND...
# Runs COMMAND with a Wine prefix, wineserver and desktop of its own, for a
# test that fills the window system's handle table to count its free places
# (a leak check where GetGuiResources counts nothing). That table belongs
# to the wineserver: filled in the shared test prefix, it made the server
# fail for every other program there (a window that could not be made, or
# the server gone with the desktop). The server is stopped at the end.
set -uo pipefail
root=$1 prefix=$2
shift 2
source "$root/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_prefix "$prefix" || { echo "with_own_server.sh: no prefix $prefix" >&2; exit 1; }
wine_env_server "$prefix"
"$@"
