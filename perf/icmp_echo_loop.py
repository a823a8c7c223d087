#!/usr/bin/env python3
"""The ping benchmark's peer: COUNT ICMP echoes of SIZE data bytes to ADDRESS
over one raw socket, one in flight at a time: each request waits for its own
reply (or TIMEOUT seconds) before the next goes out, as the ping button's
echoes do. Prints "<replies> <seconds>". Needs root (a raw socket).
   icmp_echo_loop.py [count] [address] [size] [timeout]
"""
import os
import select
import socket
import struct
import sys
import time

SOL_RAW, ICMP_FILTER = 255, 1  # Linux: a mask of the ICMP types the raw socket drops


def checksum(data):
    if len(data) % 2:
        data += b"\0"
    s = sum(struct.unpack(f"!{len(data) // 2}H", data))
    s = (s >> 16) + (s & 0xFFFF)
    s += s >> 16
    return ~s & 0xFFFF


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    address = sys.argv[2] if len(sys.argv) > 2 else "127.0.0.1"
    size = int(sys.argv[3]) if len(sys.argv) > 3 else 56
    timeout = float(sys.argv[4]) if len(sys.argv) > 4 else 4.0
    t0 = time.monotonic()
    sock = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP)
    # Only echo replies reach the socket (the request looped back does not).
    sock.setsockopt(SOL_RAW, ICMP_FILTER, struct.pack("I", ~1 & 0xFFFFFFFF))
    ident = os.getpid() & 0xFFFF
    payload = (b"Probewise XP ICMP echo request, send it back." + b" " * size)[:size]
    replies = 0
    for seq in range(1, count + 1):
        header = struct.pack("!BBHHH", 8, 0, 0, ident, seq & 0xFFFF)
        packet = header[:2] + struct.pack("!H", checksum(header + payload)) + header[4:] + payload
        sock.sendto(packet, (address, 0))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([sock], [], [], left)[0]:
                break
            data = sock.recv(65536)
            ihl = (data[0] & 0x0F) * 4
            kind, _, _, rid, rseq = struct.unpack("!BBHHH", data[ihl:ihl + 8])
            if kind == 0 and rid == ident and rseq == seq & 0xFFFF:
                replies += 1
                break
    print(f"{replies} {time.monotonic() - t0:.3f}")
    return 0 if replies == count else 1


if __name__ == "__main__":
    sys.exit(main())
