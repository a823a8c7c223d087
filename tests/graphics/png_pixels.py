#!/usr/bin/env python3
"""png_pixels.py PICTURE.png EXPECTED.rgba: exit 0 when the PNG (8-bit
RGBA or RGB, not interlaced, as icotool writes them) holds the expected
RGBA pixels, rows top down; alpha 0 pixels match whatever their colour."""
import struct
import sys
import zlib


def decode(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    assert depth == 8 and ctype in (2, 6) and interlace == 0, (depth, ctype, interlace)
    bpp = 4 if ctype == 6 else 3
    raw, stride, out, prev = zlib.decompress(idat), w * bpp, bytearray(), bytearray(w * bpp)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        for x in range(w):
            px = line[x * bpp:(x + 1) * bpp]
            out += px if bpp == 4 else px + b"\xff"
    return w, h, bytes(out)


w, h, got = decode(sys.argv[1])
want = open(sys.argv[2], "rb").read()
if len(want) != len(got):
    sys.exit(f"{sys.argv[1]}: {w}x{h}, {len(got)} bytes, expected {len(want)}")
for i in range(0, len(want), 4):
    g, e = got[i:i + 4], want[i:i + 4]
    if e[3] == 0 and g[3] == 0:
        continue
    if g != e:
        sys.exit(f"{sys.argv[1]}: pixel {i // 4 % w},{i // 4 // w} is {tuple(g)}, expected {tuple(e)}")
