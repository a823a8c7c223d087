#!/usr/bin/env bash
# Serves a page on 127.0.0.1 (python's http.server) and starts microsocks
# (user and password) and tinyproxy (CONNECT with Basic authorisation) in
# front of it, all on loopback, then runs the test with their ports.
#   with_proxies.sh WORK_DIR TEST_RUNNER...
set -uo pipefail
work=$1
shift
fail() { echo "with_proxies: $*" >&2; exit 1; }
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
rm -rf "$work"
mkdir -p "$work/www"
echo "a page for the proxies" >"$work/www/page.txt"
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
http=$(free_port) socks=$(free_port) tunnel=$(free_port)
python3 -m http.server --bind 127.0.0.1 --directory "$work/www" "$http" >"$work/http.log" 2>&1 &
pids+=($!)
microsocks -i 127.0.0.1 -p "$socks" -u prbw -P s3cret >"$work/socks.log" 2>&1 &
pids+=($!)
cat >"$work/tinyproxy.conf" <<CONF
Listen 127.0.0.1
Port $tunnel
Timeout 30
MaxClients 10
Allow 127.0.0.1
BasicAuth prbw s3cret
LogLevel Error
PidFile "$work/tinyproxy.pid"
CONF
tinyproxy -d -c "$work/tinyproxy.conf" >"$work/tinyproxy.log" 2>&1 &
pids+=($!)
up() { python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' "$1" 2>/dev/null; }
for port in "$http" "$socks" "$tunnel"; do
  for _ in $(seq 1 100); do up "$port" && break; sleep 0.05; done
  up "$port" || fail "nothing listens on $port: $(cat "$work"/*.log)"
done
PRBW_HTTP_PORT=$http PRBW_SOCKS_PORT=$socks PRBW_TUNNEL_PORT=$tunnel "$@"
