#!/usr/bin/env python3
"""Makes the icon and cursor fixtures with icoutils' icotool from small
PNG pictures written here: icons of 1, 4, 8 and 32 bits, one icon holding
three of them, and a cursor of two images with their own hot spots."""
import struct
import subprocess
import sys
import zlib
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y from the top."""
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def transparent_corner(x, y):
    return x < 4 and y < 3


# Black and white squares, the top-left corner transparent.
png(out / "p1.png", 16, 16, lambda x, y: (0, 0, 0, 0) if transparent_corner(x, y)
    else ((255, 255, 255, 255) if (x // 4 + y // 4) % 2 else (0, 0, 0, 255)))
colours5 = [(255, 0, 0), (0, 128, 0), (0, 0, 255), (255, 255, 0), (20, 20, 20)]
png(out / "p4.png", 16, 16, lambda x, y: (0, 0, 0, 0) if transparent_corner(x, y) else colours5[(x + y) % 5] + (255,))
png(out / "p8.png", 32, 32, lambda x, y: (0, 0, 0, 0) if transparent_corner(x, y)
    else ((x % 20) * 12, 100, 255 - (x % 20) * 12, 255))
png(out / "p32.png", 24, 20, lambda x, y: (x * 10, y * 12, 128, 0 if transparent_corner(x, y) else 255))


def icotool(*args):
    subprocess.run(["icotool", "-c", *args], check=True, cwd=out)


icotool("-o", "i1.ico", "-b", "1", "p1.png")
icotool("-o", "i4.ico", "-b", "4", "p4.png")
icotool("-o", "i8.ico", "-b", "8", "p8.png")
icotool("-o", "i32.ico", "-b", "32", "p32.png")
icotool("-o", "multi.ico", "-b", "4", "p4.png", "-b", "8", "p8.png", "-b", "32", "p32.png")
icotool("-o", "c.cur", "--cursor", "-X", "3", "-Y", "5", "-b", "1", "p1.png", "-X", "7", "-Y", "2", "-b", "8", "p8.png")
# An icon holding a PNG entry ("Vista icon") beside a 4-bit one, and one of PNG alone.
icotool("-o", "withpng.ico", "-r", "p32.png", "-b", "4", "p4.png")
icotool("-o", "pngonly.ico", "-r", "p32.png")
