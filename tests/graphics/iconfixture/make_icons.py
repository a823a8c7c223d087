#!/usr/bin/env python3
"""Writes the three icons iconfixture.rc compiles into a program: 32 x 32,
4 bits, each filled with one colour (red, green, blue) and opaque."""
import struct
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

palette = [(0, 0, 0)] * 16
palette[1] = (255, 0, 0)
palette[2] = (0, 255, 0)
palette[3] = (0, 0, 255)
rgbquads = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)

for n in (1, 2, 3):
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, 0, 0, 0, 0, 0)
    xor = bytes([n << 4 | n]) * (16 * 32)
    andmask = bytes(4 * 32)
    image = header + rgbquads + xor + andmask
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22)
    (out / f"icon{n}.ico").write_bytes(struct.pack("<HHH", 0, 1, 1) + entry + image)
