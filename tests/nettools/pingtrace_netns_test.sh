#!/usr/bin/env bash
# The ping and trace tools on a network of the test's own:
#   client 192.0.2.2 -- 192.0.2.1 router 198.51.100.1 -- 198.51.100.2 destination
# three namespaces joined by veth pairs, named pb<role><pid>, removed on
# exit. The client has no name service and a location stub on 127.0.0.1;
# traceroute's hops are handed to the test program, which runs under Wine
# in the client namespace with a prefix of its own (its wineserver lives
# and ends in there).
#   pingtrace_netns_test.sh SOURCE_ROOT TEST_EXE WORK_DIR
set -euo pipefail
root=$1 exe=$2 work=$3
if [ "$(id -u)" != 0 ]; then
  echo "pingtrace_netns_test: network namespaces need root" >&2
  exit 1
fi
source "$root/tools/wine-env.sh"
id=$$
c=pbc$id r=pbr$id d=pbd$id
cr=pbcr$id rc=pbrc$id rd=pbrd$id dr=pbdr$id
prefix=$work/prefix
stub=
mkdir -p "$work"
in_ns() { ip netns exec "$@"; }

cleanup() {
  if [ -n "$stub" ]; then
    kill "$stub" 2>/dev/null || true
    wait "$stub" 2>/dev/null || true
  fi
  in_ns "$c" env WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
  for n in "$c" "$r" "$d"; do ip netns del "$n" 2>/dev/null || true; done
}
trap cleanup EXIT

for n in "$c" "$r" "$d"; do
  ip netns add "$n"
  in_ns "$n" ip link set lo up
done
ip link add "$cr" type veth peer name "$rc"
ip link set "$cr" netns "$c"
ip link set "$rc" netns "$r"
ip link add "$rd" type veth peer name "$dr"
ip link set "$rd" netns "$r"
ip link set "$dr" netns "$d"
in_ns "$c" ip addr add 192.0.2.2/24 dev "$cr"
in_ns "$c" ip link set "$cr" up
# Routes to the far networks only: with no default route a name look-up
# fails at once instead of waiting for a name server past the router.
in_ns "$c" ip route add 198.51.100.0/24 via 192.0.2.1
in_ns "$c" ip route add 203.0.113.0/24 via 192.0.2.1
in_ns "$r" ip addr add 192.0.2.1/24 dev "$rc"
in_ns "$r" ip addr add 198.51.100.1/24 dev "$rd"
in_ns "$r" ip link set "$rc" up
in_ns "$r" ip link set "$rd" up
in_ns "$r" sysctl -qw net.ipv4.ip_forward=1
# 203.0.113.0/24 goes round between router and destination until its
# time to live runs out, so every hop of a long trace answers "TTL
# expired" at once; none of those answers is held back.
in_ns "$r" ip route add 203.0.113.0/24 via 198.51.100.2
for n in "$r" "$d"; do
  in_ns "$n" sysctl -qw net.ipv4.icmp_ratelimit=0 net.ipv4.conf.all.send_redirects=0 net.ipv4.ip_forward=1
done
in_ns "$d" ip addr add 198.51.100.2/24 dev "$dr"
in_ns "$d" ip link set "$dr" up
in_ns "$d" ip route add default via 198.51.100.1
# A silent address on the link is given up after one ARP probe of 200 ms.
in_ns "$c" sysctl -qw "net.ipv4.neigh.$cr.mcast_solicit=1" "net.ipv4.neigh.$cr.ucast_solicit=1" \
  "net.ipv4.neigh.$cr.retrans_time_ms=200"
for i in $(seq 1 50); do
  in_ns "$c" ping -c 1 -W 1 198.51.100.2 >/dev/null 2>&1 && break
  sleep 0.1
done

hops=$(in_ns "$c" traceroute -I -n -q 1 -w 2 198.51.100.2 | awk 'NR > 1 { print $2 }' | tr '\n' ' ')
echo "traceroute -I -n -q 1 198.51.100.2: $hops"

rm -f "$work/stub-port" "$work/stub.log"
: >"$work/stub.log"
ip netns exec "$c" python3 "$root/tests/nettools/location_stub.py" "$work/stub-port" "$work/stub.log" &
stub=$!
for i in $(seq 1 100); do
  [ -s "$work/stub-port" ] && break
  sleep 0.05
done
port=$(cat "$work/stub-port")

winpath() { printf 'Z:%s' "${1//\//\\}"; }
# The prefix is made (once) and used only inside the namespace.
in_ns "$c" bash -c "source '$root/tools/wine-env.sh'; wine_env_prefix '$prefix'"
in_ns "$c" env PRBW_NETNS_HOPS="$hops" PRBW_LOCATION_URL="http://127.0.0.1:$port/where" \
  PRBW_LOCATION_LOG="$(winpath "$work/stub.log")" "$root/tools/wine-run" "$prefix" "$exe"
