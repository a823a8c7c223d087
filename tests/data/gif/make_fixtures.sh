#!/bin/bash
# Makes the GIF fixtures of the codec's tests: text turned into GIFs by
# giflib-tools' gifbuild, giftool for interlace, delays, disposal and
# transparency, and hand-made code streams for damaged data. Run it from
# anywhere; it writes beside itself. The expected gif_frames output
# (*.expected) is made by the fixture test with PRBW_UPDATE=1.
set -euo pipefail
cd "$(dirname "$0")"

# A still 12x7 image, 4 global colours.
cat >still.txt <<'TXT'
screen width 12
screen height 7
screen colors 4
screen background 0
pixel aspect byte 0

screen map
	sort flag off
	rgb 000 000 000 is 0
	rgb 255 000 000 is 1
	rgb 000 255 000 is 2
	rgb 000 000 255 is 3
end

image # 1
image left 0
image top 0
image bits 12 by 7
012301230123
111122223333
000000000000
321032103210
012301230123
333322221111
010101010101
TXT
gifbuild still.txt >still.gif
giftool -i 1 <still.gif >interlaced.gif

# Interlaced heights 1 to 4 (passes without rows).
for h in 1 2 3 4; do
  {
    printf 'screen width 3\nscreen height %d\nscreen colors 2\nscreen background 0\npixel aspect byte 0\n\n' "$h"
    printf 'screen map\n\tsort flag off\n\trgb 010 020 030 is 0\n\trgb 200 100 050 is 1\nend\n\n'
    printf 'image # 1\nimage left 0\nimage top 0\nimage bits 3 by %d\n' "$h"
    for ((y = 0; y < h; y++)); do [ $((y % 2)) = 0 ] && echo 010 || echo 101; done
  } >interlaced_h$h.txt
  gifbuild interlaced_h$h.txt | giftool -i 1 >interlaced_h$h.gif
  rm interlaced_h$h.txt
done

# An animation: loop count 3, a comment, a frame with local colours at an
# offset, delays, disposal to background and to previous, transparency.
cat >anim.txt <<'TXT'
screen width 6
screen height 5
screen colors 4
screen background 0
pixel aspect byte 0

screen map
	sort flag off
	rgb 255 255 255 is 0
	rgb 255 000 000 is 1
	rgb 000 128 000 is 2
	rgb 000 000 255 is 3
end

netscape loop 3

comment
made for the codec's tests
end

graphics control
	disposal mode 1
	user input flag off
	delay 10
end

image # 1
image left 0
image top 0
image bits 6 by 5
111111
122221
123321
122221
111111

graphics control
	disposal mode 2
	user input flag off
	delay 20
	transparent index 0
end

image # 2
image left 1
image top 1
image map
	sort flag off
	rgb 255 255 000 is 0
	rgb 000 255 255 is 1
end

image bits 3 by 2
010
101

graphics control
	disposal mode 3
	user input flag off
	delay 30
	transparent index 0
end

image # 3
image left 2
image top 2
image bits 4 by 3
0330
3003
0330
TXT
gifbuild anim.txt >anim.gif
# giftool's copy with every frame interlaced, a local map among them
# (giftool keeps no extensions).
giftool -i 1 <anim.gif >anim_interlaced.gif

# Hand-made code streams.
python3 - <<'PY'
import random

def pack(codes, block=255):
    acc = n = 0
    out = bytearray()
    for c, w in codes:
        acc |= c << n
        n += w
        while n >= 8:
            out.append(acc & 255); acc >>= 8; n -= 8
    if n:
        out.append(acc & 255)
    data = bytearray()
    for i in range(0, len(out), block):
        chunk = out[i:i + block]
        data += bytes([len(chunk)]) + chunk
    return data

def lzw(pixels, cs, lead_clear=True, clear_when_full=True, end=True):
    """Codes with their widths, as a decoder reads them."""
    clear = 1 << cs
    width = cs + 1
    codes = []
    table = {bytes([i]): i for i in range(clear)}
    nxt = clear + 2
    if lead_clear:
        codes.append((clear, width))
    w = b''
    for p in pixels:
        wc = w + bytes([p])
        if wc in table:
            w = wc
            continue
        codes.append((table[w], width))
        if nxt < 4096:
            table[wc] = nxt
            nxt += 1
            if nxt > (1 << width) and width < 12:
                width += 1
        elif clear_when_full:
            codes.append((clear, width))
            table = {bytes([i]): i for i in range(clear)}
            nxt = clear + 2
            width = cs + 1
        w = bytes([p])
    if w:
        codes.append((table[w], width))
    if end:
        codes.append((clear + 1, width))
    return codes

def gif(w, h, colors, frames, trailer=True):
    bits = max(1, (colors - 1).bit_length())
    g = bytearray(b'GIF89a')
    g += bytes([w & 255, w >> 8, h & 255, h >> 8, 0x80 | (bits - 1), 0, 0])
    for i in range(1 << bits):
        g += bytes([(i * 37) & 255, (i * 91) & 255, (i * 13 + 128) & 255])
    for fw, fh, cs, data in frames:
        g += b',' + bytes([0, 0, 0, 0, fw & 255, fw >> 8, fh & 255, fh >> 8, 0])
        g += bytes([cs]) + data
    if trailer:
        g += b';'
    return bytes(g)

random.seed(5)
noise = [random.randrange(256) for _ in range(64 * 64)]
small = [1, 2, 3, 0, 3, 3, 1, 1] * 2  # 4x4, 2-bit

def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)

t = lambda codes, block=255: pack(codes, block) + b'\0'
# Reaches the 4095 boundary (a clear when the table fills).
write('boundary_4095.gif', gif(64, 64, 256, [(64, 64, 8, t(lzw(noise, 8)))]))
# A full table kept without a clear: 12-bit codes, no new entries.
write('full_no_clear.gif', gif(64, 64, 256, [(64, 64, 8, t(lzw(noise, 8, clear_when_full=False)))]))
write('no_leading_clear.gif', gif(4, 4, 4, [(4, 4, 2, t(lzw(small, 2, lead_clear=False)))]))
write('double_clear.gif', gif(4, 4, 4, [(4, 4, 2, t([(4, 3)] + lzw(small, 2)))]))
# Clear then end: no pixels; the next frame still reads.
write('end_after_clear.gif', gif(4, 4, 4, [(4, 4, 2, t([(4, 3), (5, 3)])), (4, 4, 2, t(lzw(small, 2)))]))
# A code past the next free one (taken as the old code's string).
write('past_next_free.gif', gif(4, 4, 4, [(4, 4, 2, t([(4, 3), (1, 3), (7, 3), (2, 3), (5, 4)]))]))
write('no_end_code.gif', gif(4, 4, 4, [(4, 4, 2, t(lzw(small, 2, end=False)))]))
# Pixels past the image in one-byte sub-blocks, then a second frame.
extra = lzw(small + [2] * 40, 2)
write('data_after_pixels.gif', gif(4, 4, 4, [(4, 4, 2, t(extra, 1)), (4, 4, 2, t(lzw(small[::-1], 2)))]))
# Short sub-blocks, then a stream cut inside a sub-block.
write('short_blocks.gif', gif(4, 4, 4, [(4, 4, 2, t(lzw(small, 2), 2))]))
whole = gif(64, 64, 256, [(64, 64, 8, t(lzw(noise, 8)))])
write('truncated.gif', whole[:len(whole) // 2])
PY
rm -f still.txt anim.txt
