#!/usr/bin/env bash
# portscan_test.sh PREFIX TEST_EXE: runs the port scanner's test in a
# network namespace of its own, where 127.0.0.1 holds only the test's five
# listeners, 192.0.2.2 answers nothing (PRBW_PORTSCAN_SILENT) and no name
# server can be reached. nmap's view of ports 1-1024
# goes to the test in PRBW_PORTSCAN_NMAP, the listeners' ports in
# PRBW_PORTSCAN_LISTENERS. Wine runs there in a prefix of its own (linked
# from PREFIX), whose server lives and ends inside the namespace.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  prefix=$1
  exe=$2
  if [ "$(id -u)" != 0 ]; then
    echo "portscan_test.sh: a network namespace needs root" >&2
    exit 1
  fi
  # Beside the prefix: its files can be linked only within one file system.
  work=$(mktemp -d "$(dirname "$prefix")/portscan.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # Linked, not copied: the prefix's files are only read; the registry,
  # which the server writes back, is copied.
  cp -al "$prefix" "$work/prefix"
  rm -rf "$work/prefix/wineserver"
  for f in "$work/prefix"/*.reg; do cp --remove-destination "$prefix/$(basename "$f")" "$f"; done
  unshare -n "$0" --inside "$work" "$exe"
  exit
fi
work=$2
exe=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
ip link set lo up
# A silent host, 192.0.2.2: its neighbour entry sends the packets to the
# veth pair's other end, which has no address and forwards nothing, so
# every packet is dropped unanswered.
ip link add psa type veth peer name psb
ip addr add 192.0.2.1/24 dev psa
ip link set psa up
ip link set psb up
# (sysfs still shows the outer namespace: ip gives the address.)
mac=$(ip -o link show psb | sed -n 's#.*link/ether \([0-9a-f:]*\).*#\1#p')
ip neigh add 192.0.2.2 lladdr "$mac" dev psa nud permanent
export PRBW_PORTSCAN_SILENT=192.0.2.2
ports="7 80 443 631 1024"
listeners=()
stop() {
  for p in "${listeners[@]}"; do kill "$p" 2>/dev/null || true; done
  WINEPREFIX=$work/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap stop EXIT
for p in $ports; do
  python3 -c 'import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(64)
print("ready", flush=True)
while True:
    c, _ = s.accept(); c.close()' "$p" >"$work/listener-$p" &
  listeners+=($!)
done
for p in $ports; do
  for _ in $(seq 1 100); do grep -q ready "$work/listener-$p" 2>/dev/null && break; sleep 0.05; done
done
nmap_open=$(nmap -sT -n -p1-1024 127.0.0.1 -oG - | sed -n 's/.*Ports: //p' | tr ',' '\n' |
  sed -n 's#^ *\([0-9]*\)/open/.*#\1#p' | paste -sd, -)
export PRBW_PORTSCAN_NMAP=$nmap_open
export PRBW_PORTSCAN_LISTENERS=$(echo $ports | tr ' ' ,)
echo "nmap -sT -n -p1-1024 127.0.0.1: open $nmap_open"
# The server and the desktop start detached, as test.sh starts them.
source "$root/tools/wine-env.sh"
wine_env_server "$work/prefix"
"$root/tools/wine-run" "$work/prefix" "$exe"
