#!/usr/bin/env python3
"""What a palettised picture becomes on a texture surface of each format, from Pillow.

Usage: texture_reference.py IMAGE

Prints one line per format (P8 565 1555 4444 X888 8888): the format's name, then every pixel,
row by row, as a hexadecimal surface word. P8 gives the palette indices; the others Pillow's RGBA
truncated to the format's channels. Formats named with a key (1555, 4444, 8888) show transparent
mid-grey wherever a pixel's word equals the word of palette entry 0, the key colour.
"""
import sys

from PIL import Image


def word(fmt, r, g, b, a):
    if fmt == "565":
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
    if fmt == "1555":
        return (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3
    if fmt == "4444":
        return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4
    return a << 24 | r << 16 | g << 8 | b


KEYED = {"1555": 0x4210, "4444": 0x0888, "8888": 0x00808080}

image = Image.open(sys.argv[1])
assert image.mode == "P", image.mode
indices = list(image.getdata())
palette = image.getpalette()
rgba = list(image.convert("RGBA").getdata())
key = tuple(palette[0:3]) + (255,)
print("P8", " ".join("%x" % i for i in indices))
for fmt in ("565", "1555", "4444", "X888", "8888"):
    key_word = word(fmt, *key)
    words = []
    for pixel in rgba:
        w = word(fmt, *pixel)
        if fmt in KEYED and w == key_word:
            w = KEYED[fmt]
        words.append("%x" % w)
    print(fmt, " ".join(words))
