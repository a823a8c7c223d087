#!/usr/bin/python3
"""Pictures for the viewer to open and save again, written by other
programs (PIL, netpbm, icoutils, libjpeg's cjpeg), and the check of what it
saved, read back by other programs than ours.

  resave_pixels.py make IN-FOLDER
  resave_pixels.py check IN-FOLDER OUT-FOLDER

The viewer saves every picture of IN-FOLDER as OUT-FOLDER/<name>.<ext> for
each extension below. Each saved file is read by the reader its format
belongs to (PIL for .bmp, icotool -x for .ico and .cur, gif2rgb for .gif,
djpeg for .jpg) and compared pixel by pixel with the picture as its own
reader reads it: equal where the format holds the colours, close for JPEG
and for a GIF of more colours than its palette holds; a bitmap or icon of
the picture's own depth."""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
SAVED = ["bmp", "ico", "cur", "gif", "jpg"]
# Depth of the saved bitmap and icon for each picture: the depth it was
# loaded at (a picture of no particular depth: a 24-bit bitmap, an 8-bit
# icon in the icons' 256 colours, so its colours come near, not equal). A
# bitmap of an icon keeps its see-through ground in a colour of its own:
# in a palette entry no pixel uses, else one more (two colours shown and
# the ground: 4 bits).
DEPTHS = {
    "b1.bmp": (1, 1), "b4.bmp": (4, 4), "b8.bmp": (8, 8), "b24.bmp": (24, 24),
    "i1.ico": (4, 1), "i4.ico": (4, 4), "i8.ico": (8, 8), "i24.ico": (24, 24), "i32.ico": (32, 32),
    "c.cur": (4, 1), "g.gif": (24, 8), "j.jpg": (24, 8),
}
# The first image's hot spot of each cursor (make_icons.py).
HOT_SPOTS = {"c.cur": (3, 5)}


def run(*cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, **kw).stdout


def ppm(path, w, h, pixel):
    data = bytes(c for y in range(h) for x in range(w) for c in pixel(x, y))
    path.write_bytes(b"P6\n%d %d\n255\n" % (w, h) + data)


def make(folder):
    folder.mkdir(parents=True, exist_ok=True)
    # Two colours, then twelve, through netpbm at 1 and 4 bits.
    two = [(30, 60, 90), (250, 240, 10)]
    ppm(folder / "b1.ppm", 20, 12, lambda x, y: two[(x // 3 + y // 2) % 2])
    twelve = [(r * 80, g * 120, b * 250) for r in range(3) for g in range(2) for b in range(2)]
    ppm(folder / "b4.ppm", 20, 12, lambda x, y: twelve[(x + 2 * y) % 12])
    for bits in (1, 4):
        (folder / f"b{bits}.bmp").write_bytes(run("ppmtobmp", "-bpp", str(bits), str(folder / f"b{bits}.ppm"),
                                                   stderr=subprocess.DEVNULL))
        (folder / f"b{bits}.ppm").unlink()
    # 256 distinct entries, neighbours a step apart in red and green.
    p = Image.new("P", (32, 16))
    p.putpalette([v for c in range(256) for v in (c, (3 * c) // 4, 255 - c // 2)])
    p.putdata([(i * 37) % 256 for i in range(32 * 16)])
    p.save(folder / "b8.bmp")
    rgb = Image.new("RGB", (40, 30))
    rgb.putdata([((x * 6 + y) % 256, (y * 8 + x * x) % 256, (x * y * 3) % 256) for y in range(30) for x in range(40)])
    rgb.save(folder / "b24.bmp")
    g = Image.new("P", (24, 16))
    g.putpalette([0, 0, 0, 255, 0, 0, 0, 160, 0, 20, 40, 250, 200, 200, 200, 90, 30, 140])
    g.putdata([(x // 4 + y // 3) % 6 for y in range(16) for x in range(24)])
    g.save(folder / "g.gif")
    smooth = folder / "j.ppm"
    ppm(smooth, 48, 32, lambda x, y: (x * 5, y * 7, 128 + x - y))
    (folder / "j.jpg").write_bytes(run("cjpeg", "-quality", "95", str(smooth)))
    smooth.unlink()
    # Icons of every depth and a cursor, by icotool from PNG pictures.
    with tempfile.TemporaryDirectory() as t:
        run(sys.executable, str(HERE / "make_icons.py"), t)
        for name in ("i1.ico", "i4.ico", "i8.ico", "i32.ico", "c.cur"):
            (folder / name).write_bytes((Path(t) / name).read_bytes())
        run("icotool", "-c", "-o", str(folder / "i24.ico"), "-b", "24", str(Path(t) / "p8.png"))


def read(path):
    """(width, height, [(r, g, b, a)...]) as the format's own reader gives it."""
    ext = path.suffix.lower()
    if ext == ".bmp":
        im = Image.open(path).convert("RGB")
        return im.width, im.height, [p + (255,) for p in im.getdata()]
    if ext in (".ico", ".cur"):
        with tempfile.TemporaryDirectory() as t:
            run("icotool", "-x", "--index=1", "-o", t, str(path))
            png = next(Path(t).glob("*.png"))
            im = Image.open(png).convert("RGBA")
            return im.width, im.height, list(im.getdata())
    if ext == ".gif":
        w, h = Image.open(path).size
        with tempfile.TemporaryDirectory() as t:
            out = Path(t) / "x.rgb"
            run("gif2rgb", "-1", "-o", str(out), str(path))
            raw = out.read_bytes()
        return w, h, [tuple(raw[i:i + 3]) + (255,) for i in range(0, 3 * w * h, 3)]
    if ext == ".jpg":
        data = run("djpeg", "-pnm", str(path))
        parts = data.split(maxsplit=4)
        w, h, raw = int(parts[1]), int(parts[2]), parts[4]
        return w, h, [tuple(raw[i:i + 3]) + (255,) for i in range(0, 3 * w * h, 3)]
    raise ValueError(path)


def bmp_bits(path):
    return int.from_bytes(path.read_bytes()[28:30], "little")


def icon_bits(path):
    listing = run("icotool", "-l", str(path)).decode()
    return int(listing.split("--bit-depth=")[1].split()[0])


def hot_spot(path):
    first = run("icotool", "-l", str(path)).decode().splitlines()[0]
    field = lambda name: int(first.split(f"--{name}=")[1].split()[0])
    return field("hotspot-x"), field("hotspot-y")


def check(inputs, outputs):
    failures = []
    for src in sorted(inputs.iterdir()):
        w, h, want = read(src)
        opaque = [p[3] >= 128 for p in want]
        key = want[(h - 1) * w][:3]  # a bitmap's transparent colour: its bottom-left pixel
        colours = len({p[:3] for p, o in zip(want, opaque) if o})
        lossy_source = src.suffix == ".jpg"
        for ext in SAVED:
            out = outputs / f"{src.name}.{ext}"
            name = f"{src.name} saved as .{ext}"
            if not out.exists():
                failures.append(f"{name}: missing")
                continue
            gw, gh, got = read(out)
            if (gw, gh) != (w, h):
                failures.append(f"{name}: {gw}x{gh}, not {w}x{h}")
                continue
            bits = DEPTHS[src.name]
            if ext == "bmp" and bmp_bits(out) != bits[0]:
                failures.append(f"{name}: {bmp_bits(out)} bits, not {bits[0]}")
            if ext in ("ico", "cur") and icon_bits(out) != bits[1]:
                failures.append(f"{name}: {icon_bits(out)} bits, not {bits[1]}")
            if ext == "cur" and src.name in HOT_SPOTS and hot_spot(out) != HOT_SPOTS[src.name]:
                failures.append(f"{name}: hot spot {hot_spot(out)}, not {HOT_SPOTS[src.name]}")
            if ext == "bmp" and not all(opaque):
                # The see-through ground: one colour, none the picture shows.
                ground = {b[:3] for b, o in zip(got, opaque) if not o}
                shown = {b[:3] for b, o in zip(got, opaque) if o}
                if len(ground) != 1 or ground & shown:
                    failures.append(f"{name}: the see-through ground became {sorted(ground)}, "
                                    f"{'a colour the picture shows' if ground & shown else 'several colours'}")
            # Where the saved colours must be the picture's own.
            reduced_icon = ext in ("ico", "cur") and src.suffix in (".gif", ".jpg")
            exact = (ext in ("bmp", "ico", "cur") and not reduced_icon) or (ext == "gif" and colours <= 236)
            if ext == "jpg":
                # JPEG keeps areas, not single pixels: the means of 16 x 16
                # blocks (a swapped channel, a flip or a shift shows there).
                worst = 0
                for by in range(0, h, 16):
                    for bx in range(0, w, 16):
                        cells = [(x, y) for y in range(by, min(h, by + 16)) for x in range(bx, min(w, bx + 16))
                                 if opaque[y * w + x]]
                        if not cells:
                            continue
                        for k in range(3):
                            ma = sum(want[y * w + x][k] for x, y in cells) / len(cells)
                            mb = sum(got[y * w + x][k] for x, y in cells) / len(cells)
                            worst = max(worst, abs(ma - mb))
                if worst > 12:
                    failures.append(f"{name}: a 16 x 16 block's mean colour {worst:.1f} apart (at most 12)")
                else:
                    print(f"resave_pixels: {name}: block means within {worst:.1f}")
                continue
            if lossy_source and ext != "bmp":
                continue  # a photo reduced to a palette: no pixel is promised
            moved, total = [], 0
            for i, (a, b) in enumerate(zip(want, got)):
                if not opaque[i]:
                    # See-through stays so in an icon.
                    if ext in ("ico", "cur") and b[3] != 0:
                        moved.append((i % w, i // w, a, b))
                    continue
                if ext in ("ico", "cur"):
                    # A bitmap's transparent colour becomes see-through.
                    clear = src.suffix not in (".ico", ".cur") and a[:3] == key
                    if (b[3] == 0) != clear:
                        moved.append((i % w, i // w, a, b))
                        continue
                    if clear:
                        continue
                total += sum(abs(x - y) for x, y in zip(a[:3], b[:3]))
                if exact and not lossy_source and a[:3] != b[:3]:
                    moved.append((i % w, i // w, a, b))
            mean = total / (3 * max(1, sum(opaque)))
            limit = 3 if lossy_source else 12
            if moved:
                x, y, a, b = moved[0]
                failures.append(f"{name}: {len(moved)} pixels differ, first at ({x}, {y}): {a} became {b}")
            elif mean > limit:
                failures.append(f"{name}: colours {mean:.1f} apart on average (at most {limit})")
            else:
                print(f"resave_pixels: {name}: {'equal' if total == 0 else f'{mean:.2f} apart on average'}")
    for f in failures:
        print("resave_pixels:", f, file=sys.stderr)
    return not failures


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(Path(sys.argv[2]))
    else:
        sys.exit(0 if check(Path(sys.argv[2]), Path(sys.argv[3])) else 1)
