#!/usr/bin/env python3
"""Writes the pictures and the package information that resfixture.rc
compiles into the resource fixtures: a 4-bit bitmap, a 4-bit icon, a 1-bit
cursor with its hot spot at (5, 7) and a PACKAGEINFO block."""
import struct
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def info_header(width, height, bits, colours_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, colours_used, 0)


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


palette16 = b"".join(struct.pack("<BBBB", (i * 16) & 255, (i * 32) & 255, (i * 64) & 255, 0) for i in range(16))

# Bitmap: 5 x 3, 4 bits, colour i in column i.
rows = b"".join(bytes([0x01, 0x23, 0x40, 0x00]) for _ in range(3))
dib = info_header(5, 3, 4) + palette16 + rows
(out / "fx.bmp").write_bytes(b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 40 + 64) + dib)

# Icon: 16 x 16, 4 bits, colour and mask bits.
xor = bytes([0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0]) * 16
andmask = bytes(stride(16, 1) * 16)
image = info_header(16, 32, 4) + palette16 + xor + andmask
(out / "fx.ico").write_bytes(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 16, 0, 1, 4, len(image), 22) + image)

# Cursor: 32 x 32, 1 bit, hot spot (5, 7).
mono = struct.pack("<BBBB", 0, 0, 0, 0) + struct.pack("<BBBB", 255, 255, 255, 0)
xor = bytes([0xF0, 0x0F, 0xAA, 0x55]) * 32
andmask = bytes([0x00, 0xFF, 0x00, 0xFF]) * 32
image = info_header(32, 64, 1) + mono + xor + andmask
(out / "fx.cur").write_bytes(struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 2, 0, 5, 7, len(image), 22) + image)

# Package information: flags, two required units, one contained unit.
pkg = struct.pack("<II", 0x10, 2) + b"\x01SysUtils\x00" + b"\x02Classes\x00" + struct.pack("<I", 1) + b"\x00\x00Unit1\x00"
(out / "pkg.bin").write_bytes(pkg)
