#!/usr/bin/env bash
# The IP Helper tables in a network namespace of the test's own: three
# veth adapters with known MAC addresses and python listeners on TCP and
# UDP; every adapter must be listed, and the TCP and UDP tables must hold
# exactly the sockets `ss -tuln` lists there. Wine runs inside the
# namespace with a prefix of its own (no wineserver of it runs outside).
#   netns_tables.sh DUMP_EXE
set -u
dump=$1
if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null; then
  echo "netns_tables: needs root and iproute2" >&2
  exit 77
fi
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
id=$$
ns=pd${id}n
peer=pd${id}p
tmp=$(mktemp -d)
listener=
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  if [ -d "$tmp/prefix" ]; then
    ip netns exec "$ns" env WINEPREFIX="$tmp/prefix" "$WINESERVER" -k 2>/dev/null
  fi
  ip netns del "$ns" 2>/dev/null
  ip netns del "$peer" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

ip netns add "$ns" && ip netns add "$peer" || exit 1
ip -n "$ns" link set lo up
for i in 1 2 3; do
  ip -n "$ns" link add "pd${id}a$i" type veth peer name "pd${id}b$i" netns "$peer" || exit 1
  ip -n "$ns" link set "pd${id}a$i" address "02:50:44:00:00:0$i"
  ip -n "$ns" addr add "10.77.$i.1/24" dev "pd${id}a$i"
  ip -n "$ns" link set "pd${id}a$i" up
  ip -n "$peer" link set "pd${id}b$i" up
done

# Listeners on an address of each kind; they live until the test ends.
ip netns exec "$ns" python3 -c '
import socket, sys, time
socks = []
for addr, port in (("10.77.1.1", 8081), ("10.77.2.1", 9091), ("0.0.0.0", 5001)):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind((addr, port)); s.listen(1); socks.append(s)
for addr, port in (("10.77.3.1", 6001), ("127.0.0.1", 6002)):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((addr, port)); socks.append(s)
print("ready", flush=True)
time.sleep(600)
' >"$tmp/listener.out" &
listener=$!
for _ in $(seq 1 100); do grep -q ready "$tmp/listener.out" 2>/dev/null && break; sleep 0.05; done

export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ip netns exec "$ns" "$WINE64" wineboot -i >/dev/null 2>&1
ip netns exec "$ns" "$WINE64" "$dump" >"$tmp/tables.txt" 2>"$tmp/wine.err" || {
  echo "netns_tables: the dump failed" >&2
  cat "$tmp/wine.err" >&2
  exit 1
}
ip netns exec "$ns" ss -tln4 >"$tmp/ss-tcp.txt"
ip netns exec "$ns" ss -uln4 >"$tmp/ss-udp.txt"

python3 - "$tmp" "$id" <<'PY'
import sys
tmp, pid = sys.argv[1], sys.argv[2]
tables, name = {}, None
for line in open(f"{tmp}/tables.txt", encoding="latin-1"):
    line = line.rstrip("\r\n")
    if line and not line.startswith(" "):
        name = line; tables[name] = []
    elif name:
        tables[name].append(line[2:])

def ss_set(path):
    out = set()
    for row in open(path).read().splitlines()[1:]:
        local = row.split()[3]
        addr, port = local.rsplit(":", 1)
        out.add((addr.replace("*", "0.0.0.0"), int(port)))
    return out

def ours(lines, with_remote):
    out = set()
    for l in lines:
        if "|" not in l and not with_remote and ":" not in l:
            continue
        local = l.split("|")[0] if with_remote else l
        if ":" not in local:
            continue
        addr, port = local.split(":")
        addr = ".".join(str(int(b)) for b in addr.replace(" ", "").split("."))
        out.add((addr, int(port.strip())))
    return out

failed = False
def check(what, got, want):
    global failed
    if got != want:
        failed = True
        print(f"{what}: ours {sorted(got)} != ss {sorted(want)}")

for i in (1, 2, 3):
    mac = f"02-50-44-00-00-0{i}"
    hits = [l for l in tables.get("ADAPTERS", []) if mac in l and f"10.77.{i}.1" in l]
    if not hits:
        failed = True
        print(f"adapter {mac} with 10.77.{i}.1 is not listed: {tables.get('ADAPTERS')}")
    if not any(mac in l for l in tables.get("INTERFACES", [])):
        failed = True
        print(f"interface {mac} is not listed: {tables.get('INTERFACES')}")
check("TCP", ours(tables.get("TCP", []), True), ss_set(f"{tmp}/ss-tcp.txt"))
check("UDP", ours(tables.get("UDP", []), False), ss_set(f"{tmp}/ss-udp.txt"))
if failed:
    print(open(f"{tmp}/tables.txt", encoding="latin-1").read())
    sys.exit(1)
print("adapters, TCP and UDP tables agree with the namespace")
PY
