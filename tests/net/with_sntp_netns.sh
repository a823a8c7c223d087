#!/usr/bin/env bash
# Runs the SNTP test inside a network namespace of its own, where the
# scripted responder serves 127.0.0.1:123, then asks the same responder
# with Debian's sntp and compares the offsets.
#   with_sntp_netns.sh SOURCE_ROOT PREFIX WORK_DIR TEST_EXE [ARGS...]
#   with_sntp_netns.sh SOURCE_ROOT PREFIX WORK_DIR --app PRBW_EXE DRIVER_EXE
# The second form runs the program there and clicks the date and time
# view's two time server buttons as a user would (window_driver).
# PREFIX is a Wine prefix of this test's own: its wineserver runs only
# inside the namespace.
set -uo pipefail
root=$1 prefix=$2 work=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
ns=pa$$
fail() { echo "with_sntp_netns: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no display: run through ./test.sh"
source "$root/tools/wine-env.sh"
responder=""
cleanup() {
  [ -n "$responder" ] && kill "$responder" 2>/dev/null
  ip netns exec "$ns" env WINEPREFIX="$prefix" "$WINESERVER" -k >/dev/null 2>&1
  ip netns del "$ns" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
rm -rf "$work"
mkdir -p "$work"
# Made (or checked) outside the namespace; nothing of it runs afterwards.
wine_env_prefix "$prefix" || fail "no prefix"
WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1
WINEPREFIX=$prefix "$WINESERVER" -w >/dev/null 2>&1
ip netns add "$ns" || fail "cannot make namespace $ns"
ip netns exec "$ns" ip link set lo up
# The broadcast address needs a way out: a veth pair with both ends in the
# namespace, whose broadcasts the namespace's own sockets see.
ip netns exec "$ns" ip link add "${ns}a" type veth peer name "${ns}b" || fail "no veth pair"
ip netns exec "$ns" ip addr add 192.0.2.1/24 dev "${ns}a"
ip netns exec "$ns" ip link set "${ns}a" up
ip netns exec "$ns" ip link set "${ns}b" up
ip netns exec "$ns" ip route add default dev "${ns}a"
ip netns exec "$ns" python3 "$here/sntp_responder.py" "$work/control" &
responder=$!
for _ in $(seq 1 100); do [ -s "$work/control" ] && break; sleep 0.05; done
[ -s "$work/control" ] || fail "the responder did not start"
control=$(cat "$work/control")
in_ns() { ip netns exec "$ns" env WINEPREFIX="$prefix" "$@"; }
if [ "$1" = --app ]; then
  prbw=$2 driver=$3
  tell() {
    in_ns python3 - "$control" "$1" <<'PY' || fail "cannot set the responder"
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.settimeout(5)
s.sendto(sys.argv[2].encode(), ("127.0.0.1", int(sys.argv[1])))
assert s.recv(64) == b"ok"
PY
  }
  # Close enough for Wine to set its clock to (about half a second).
  tell "offset 0.2"
  (cd "$work" && in_ns "$WINE64" "$prbw" >"$work/prbw.log" 2>&1) &
  app=$!
  in_ns "$WINE64" "$driver" answers || fail "the program's window never answered"
  # The inventory gathered at start-up takes the window's input a while.
  sleep 5
  memo=$(in_ns "$WINE64" "$driver" timeserver ddRdRdE 127.0.0.1 "Get Atomic Time" "Set System to Atomic" | tr -d '\r') ||
    fail "the driver failed"
  in_ns "$WINE64" "$driver" close
  wait "$app"
  time='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}'
  grep -qE "^Local: $time NTP Server: $time Offset: +0\.(19|20|21) Delay: +0\.[0-9]{2}\$" <<<"$memo" ||
    fail "no comparison line in the memo: $memo"
  grep -qE "^System Time set OK!, now: $time\$" <<<"$memo" || fail "the clock was not set: $memo"
  echo "$memo"
  exit 0
fi
result_win="Z:${work//\//\\}\\offset.txt"
ip netns exec "$ns" env PRBW_SNTP_CONTROL="$control" PRBW_SNTP_RESULT="$result_win" \
  "$root/tools/wine-run" "$prefix" "$@" || exit 1
# The same server as sntp sees it.
[ -s "$work/offset.txt" ] || exit 0  # a filtered run that did not ask
ours=$(cat "$work/offset.txt")
ip netns exec "$ns" python3 - "$control" <<'PY' || fail "cannot set the responder"
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.settimeout(5)
s.sendto(b"offset 2.5", ("127.0.0.1", int(sys.argv[1])))
assert s.recv(64) == b"ok"
PY
theirs_line=$(ip netns exec "$ns" timeout 20 sntp -t 5 127.0.0.1 2>&1)
theirs=$(grep -oE '[+-][0-9]+\.[0-9]+ \+/-' <<<"$theirs_line" | head -n 1 | cut -d' ' -f1)
[ -n "$theirs" ] || fail "no offset from sntp: $theirs_line"
python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if abs(a - b) <= 0.05 else 1)" \
  "$ours" "$theirs" || fail "offsets differ: ours $ours, sntp's $theirs ($theirs_line)"
echo "with_sntp_netns: offset ours $ours, sntp $theirs"
