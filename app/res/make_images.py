#!/usr/bin/env python3
"""Draws the program's icon (prbw.ico), the shortcut bar's 16x16 image
strip (buttons.bmp, magenta is transparent) and the object capture's
cursor (capture.cur). Run it after changing a drawing; the outputs are
kept in the tree."""
import struct
import os

MAGENTA = (255, 0, 255)


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if d <= r:
                    self.put(x, y, c)
                if ring and r - 1 < d <= r + 0.5:
                    self.put(x, y, ring)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.put(ox + x, oy + y, other.px[y][x])


BLACK, WHITE, GRAY, DARK, SILVER = (0, 0, 0), (255, 255, 255), (128, 128, 128), (64, 64, 64), (192, 192, 192)
BLUE, NAVY, GREEN, LIME, RED, YELLOW, TEAL = (0, 90, 200), (0, 0, 128), (0, 128, 0), (0, 220, 0), (200, 0, 0), (240, 210, 0), (0, 128, 128)


def computer():  # Explore System
    c = Canvas(16, 16, MAGENTA)
    c.rect(1, 1, 14, 11, SILVER); c.frame(1, 1, 14, 11, DARK)
    c.rect(3, 3, 12, 9, BLUE)
    c.line(4, 8, 6, 6, LIME); c.line(6, 6, 8, 7, LIME); c.line(8, 7, 11, 4, LIME)
    c.rect(6, 12, 9, 12, DARK); c.rect(3, 13, 12, 14, SILVER); c.frame(3, 13, 12, 14, DARK)
    return c


def nt_window():  # NT/2000/XP specific
    c = Canvas(16, 16, MAGENTA)
    c.rect(1, 2, 14, 13, WHITE); c.frame(1, 2, 14, 13, DARK)
    c.rect(2, 3, 13, 4, NAVY)
    c.rect(4, 6, 6, 8, RED); c.rect(7, 6, 9, 8, LIME); c.rect(4, 9, 6, 11, BLUE); c.rect(7, 9, 9, 11, YELLOW)
    return c


def windows():  # Explore Windows
    c = Canvas(16, 16, MAGENTA)
    c.rect(0, 3, 10, 12, WHITE); c.frame(0, 3, 10, 12, DARK); c.rect(1, 4, 9, 5, NAVY)
    c.rect(5, 0, 15, 9, WHITE); c.frame(5, 0, 15, 9, DARK); c.rect(6, 1, 14, 2, BLUE)
    c.line(7, 4, 13, 4, GRAY); c.line(7, 6, 12, 6, GRAY)
    return c


def globe():  # Web tools
    c = Canvas(16, 16, MAGENTA)
    c.disc(7.5, 7.5, 6.5, (60, 140, 230), ring=NAVY)
    c.line(2, 7, 13, 7, WHITE); c.line(7, 1, 7, 14, WHITE)
    c.rect(4, 4, 6, 5, GREEN); c.rect(9, 9, 11, 11, GREEN)
    return c


def tools():  # System tools
    c = Canvas(16, 16, MAGENTA)
    c.disc(5, 5, 4, GRAY, ring=DARK); c.disc(5, 5, 1.5, MAGENTA)
    c.line(7, 7, 14, 14, DARK); c.line(8, 7, 14, 13, GRAY); c.line(7, 8, 13, 14, GRAY)
    return c


def document():  # Software tools and reports
    c = Canvas(16, 16, MAGENTA)
    c.rect(3, 1, 12, 14, WHITE); c.frame(3, 1, 12, 14, DARK)
    for y in (4, 6, 8, 10, 12):
        c.line(5, y, 10, y, BLUE)
    c.rect(10, 1, 12, 3, SILVER)
    return c


def network():  # Network tools
    c = Canvas(16, 16, MAGENTA)
    for x, y in ((1, 1), (10, 1), (5, 10)):
        c.rect(x, y, x + 4, y + 3, TEAL); c.frame(x, y, x + 4, y + 3, DARK)
    c.line(3, 5, 3, 8, DARK); c.line(12, 5, 12, 8, DARK); c.line(3, 8, 12, 8, DARK); c.line(7, 8, 7, 10, DARK)
    return c


def picture():  # Graphics tools
    c = Canvas(16, 16, MAGENTA)
    c.rect(1, 2, 14, 13, (150, 200, 255)); c.frame(1, 2, 14, 13, DARK)
    c.disc(11, 5, 1.5, YELLOW)
    c.line(2, 12, 6, 7, GREEN); c.line(6, 7, 9, 10, GREEN); c.line(9, 10, 13, 6, GREEN)
    c.rect(2, 11, 13, 12, GREEN)
    return c


def broom():  # Clean and repair
    c = Canvas(16, 16, MAGENTA)
    c.line(12, 1, 6, 9, (140, 90, 40)); c.line(13, 1, 7, 9, (140, 90, 40))
    for i in range(5):
        c.line(6 - i, 9 + i, 8 + i // 2, 9 + i, YELLOW)
    c.line(2, 14, 9, 14, (200, 160, 0))
    return c


def pencil():  # State image of a row the user may change (the tweak list)
    c = Canvas(16, 16, MAGENTA)
    # Along the diagonal from the tip at the bottom left: s runs along it,
    # d across it.
    for y in range(16):
        for x in range(16):
            s, d = x - y, abs(x + y - 15)
            if -7 <= s <= 8 and d <= 2:
                c.put(x, y, DARK if d == 2 else YELLOW if d < 1 else (200, 160, 0))
            elif 9 <= s <= 10 and d <= 2:
                c.put(x, y, DARK if d == 2 else SILVER)
            elif 11 <= s <= 13 and d <= 2:
                c.put(x, y, DARK if d == 2 or s == 13 else (240, 130, 150))
            elif -11 <= s < -7 and d <= (s + 13) // 2:
                c.put(x, y, (240, 200, 150))
            elif -13 <= s < -11 and d <= 1:
                c.put(x, y, BLACK)
    return c


def write_bmp(path, canvas):
    w, h = canvas.w, canvas.h
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = canvas.px[y][x]
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def icon_image(size):
    c = Canvas(size, size, None)
    s = size / 32
    def R(v):
        return round(v * s)
    c.rect(R(2), R(3), R(29), R(22), SILVER); c.frame(R(2), R(3), R(29), R(22), DARK)
    c.rect(R(5), R(6), R(26), R(19), NAVY)
    pts = [(6, 17), (10, 13), (13, 15), (17, 9), (21, 12), (25, 7)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(R(x0), R(y0), R(x1), R(y1), LIME)
    c.rect(R(13), R(23), R(18), R(25), DARK)
    c.rect(R(8), R(26), R(23), R(28), SILVER); c.frame(R(8), R(26), R(23), R(28), DARK)
    return c


def icon_entry(c):
    n = c.w
    xor = bytearray()
    mask_row = ((n + 31) // 32) * 4
    andmask = bytearray()
    for y in range(n - 1, -1, -1):
        bits = 0
        mrow = bytearray(mask_row)
        for x in range(n):
            p = c.px[y][x]
            if p is None:
                xor += bytes((0, 0, 0, 0))
                mrow[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = p
                xor += bytes((b, g, r, 255))
        andmask += mrow
    info = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    return info + xor + andmask


def write_ico(path, images):
    entries = [icon_entry(c) for c in images]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for c, e in zip(images, entries):
        out += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, 0, 0, 1, 32, len(e), offset)
        offset += len(e)
    for e in entries:
        out += e
    with open(path, "wb") as f:
        f.write(out)


def capture_cursor():
    """A cross with a small square at its centre (the hot spot), black
    edged in white so that it shows on any screen; None is see-through."""
    c = Canvas(32, 32, None)
    black, white = (0, 0, 0), (255, 255, 255)
    for pen, grow in ((white, 1), (black, 0)):
        c.rect(15 - grow, 1 - grow, 15 + grow, 11 + grow, pen)
        c.rect(15 - grow, 19 - grow, 15 + grow, 29 + grow, pen)
        c.rect(1 - grow, 15 - grow, 11 + grow, 15 + grow, pen)
        c.rect(19 - grow, 15 - grow, 29 + grow, 15 + grow, pen)
        c.frame(12 - grow, 12 - grow, 18 + grow, 18 + grow, pen)
        if grow:
            c.frame(13, 13, 17, 17, white)
    return c


def write_cur(path, c, hot_x, hot_y):
    """A one-image, 1-bit cursor file: XOR bits (white where set), then the
    AND mask (see-through where set), rows bottom-up, each 4 bytes."""
    xor, mask = b"", b""
    for y in reversed(range(c.h)):
        xbits = mbits = 0
        for x in range(c.w):
            p = c.px[y][x]
            xbits = xbits << 1 | (p == (255, 255, 255))
            mbits = mbits << 1 | (p is None)
        xor += struct.pack(">I", xbits)
        mask += struct.pack(">I", mbits)
    image = struct.pack("<IiiHHIIiiII", 40, c.w, 2 * c.h, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image += bytes([0, 0, 0, 0, 255, 255, 255, 0]) + xor + mask
    out = struct.pack("<HHH", 0, 2, 1)
    out += struct.pack("<BBBBHHII", c.w, c.h, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(out + image)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    drawings = {0: computer, 1: nt_window, 2: windows, 4: pencil, 23: globe, 24: tools, 26: document, 27: network,
                29: picture, 35: broom}
    strip = Canvas(16 * 36, 16, MAGENTA)
    for index, draw in drawings.items():
        strip.blit(draw(), index * 16, 0)
    write_bmp(os.path.join(here, "buttons.bmp"), strip)
    write_ico(os.path.join(here, "prbw.ico"), [icon_image(32), icon_image(16)])
    write_cur(os.path.join(here, "capture.cur"), capture_cursor(), 15, 15)


if __name__ == "__main__":
    main()
