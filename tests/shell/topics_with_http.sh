#!/usr/bin/env bash
# topics_with_http.sh DIR COMMAND...: runs COMMAND beside a local HTTP server
# on 127.0.0.1 (a free port) serving DIR; the command finds the server
# through PRBW_TEST_HTTP ("http://127.0.0.1:PORT/"). The server is stopped
# when the command ends.
set -uo pipefail
dir=$1
shift
if ! command -v python3 >/dev/null; then
  echo "topics_with_http.sh: python3 is needed for the local HTTP server" >&2
  exit 1
fi
log=$(mktemp)
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$dir" >"$log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$log"
}
trap cleanup EXIT
port=""
for _ in $(seq 1 200); do
  port=$(sed -n 's/.* port \([0-9][0-9]*\) .*/\1/p' "$log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "topics_with_http.sh: the HTTP server did not start" >&2
  cat "$log" >&2
  exit 1
fi
PRBW_TEST_HTTP="http://127.0.0.1:$port/" "$@"
