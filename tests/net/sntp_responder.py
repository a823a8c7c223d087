#!/usr/bin/env python3
"""A time server for tests, scripted over a control port.

Listens for SNTP requests on 0.0.0.0:123 and for commands on
127.0.0.1:CONTROL (one datagram each, answered "ok" or with a value):
  offset S     reply with the true time plus S seconds
  echo S       reply with the request's own time plus S seconds
  late MS S    reply as "offset S", MS milliseconds late
  short        a reply of 47 bytes
  shortfirst MS  a reply of 47 bytes, then the good one MS milliseconds later
  mode3 | stratum0 | stratum16 | li3   a reply with that fault
  otherport    a good reply from another port
  wrongorig    a good reply whose originate is not the request's
  silent       no reply
  count        the requests received since the last command (a number)
Writes its control port to READY_FILE once listening.
"""
import socket
import struct
import sys
import threading
import time

NTP_EPOCH = 2208988800


def stamp(t):
    seconds = int(t)
    fraction = int((t - seconds) * 4294967296) & 0xFFFFFFFF
    return struct.pack(">II", (seconds + NTP_EPOCH) & 0xFFFFFFFF, fraction)


def stamp_seconds(b):
    seconds, fraction = struct.unpack(">II", b)
    if not seconds & 0x80000000:
        seconds += 1 << 32
    return seconds - NTP_EPOCH + fraction / 4294967296


def main():
    ready_file = sys.argv[1]
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    server.bind(("0.0.0.0", 123))
    other = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    other.bind(("127.0.0.1", 0))
    control = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    control.bind(("127.0.0.1", 0))
    state = {"mode": ["offset", "0"], "count": 0}
    lock = threading.Lock()

    def serve():
        while True:
            request, peer = server.recvfrom(2048)
            with lock:
                state["count"] += 1
                mode = list(state["mode"])
            if len(request) < 48:
                continue
            name = mode[0]
            if name == "silent":
                continue
            first = (request[0] >> 3) & 7
            li, vn, md, stratum = 0, first or 3, 4, 2
            shift = float(mode[-1]) if name in ("offset", "echo", "late") else 0.0
            if name == "echo":
                now = stamp_seconds(request[40:48]) + shift
            else:
                now = time.time() + shift
            if name == "mode3":
                md = 3
            elif name == "stratum0":
                stratum = 0
            elif name == "stratum16":
                stratum = 16
            elif name == "li3":
                li = 3
            originate = request[40:48]
            if name == "wrongorig":
                originate = stamp(stamp_seconds(originate) + 1)
            reply = (bytes([li << 6 | vn << 3 | md, stratum, 4, 0xEC]) + b"\0" * 8 + b"LOCL" +
                     stamp(now) + originate + stamp(now) + stamp(now))
            if name == "short":
                reply = reply[:47]
            sender = other if name == "otherport" else server
            if name == "shortfirst":
                sender.sendto(reply[:47], peer)
                threading.Timer(int(mode[1]) / 1000, sender.sendto, (reply, peer)).start()
            elif name == "late":
                threading.Timer(int(mode[1]) / 1000, sender.sendto, (reply, peer)).start()
            else:
                sender.sendto(reply, peer)

    threading.Thread(target=serve, daemon=True).start()
    with open(ready_file + ".tmp", "w") as f:
        f.write(str(control.getsockname()[1]))
    import os
    os.rename(ready_file + ".tmp", ready_file)
    while True:
        command, peer = control.recvfrom(256)
        words = command.decode().split()
        with lock:
            if words == ["count"]:
                answer = str(state["count"])
            else:
                state["mode"] = words
                state["count"] = 0
                answer = "ok"
        control.sendto(answer.encode(), peer)


if __name__ == "__main__":
    main()
