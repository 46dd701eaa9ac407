#!/usr/bin/env python3
"""An independent reader of a menu font file, checked against Pillow's own FreeType rendering.

Layout (little-endian): 0 face name (32 bytes), 32 height (int32), 36 first and 38 last character
(uint16), 40 bytes per row, 44 character count, 48 kerning pair count, 52 bitmap size (int32 each);
then 4 bytes per character (64 when it starts a kerning pair, B unsigned, A signed, C signed), 6
bytes per pair (first, second uint16; amount int16), and the bitmap: per character, height rows of
bytes-per-row bytes, pixel i of a row in bit i % 8 of byte i / 8.

usage: read_font.py FONT FACE_FILE PIXELS   prints name=value lines; exits 1 on a broken rule."""
import struct
import sys

from PIL import ImageFont


def fail(message):
    print("error=%s" % message)
    sys.exit(1)


def main(path, face_file, pixels):
    data = open(path, "rb").read()
    name = data[0:32].split(b"\0")[0].decode("latin-1")
    height, first, last, bpr, count, pairs, size = struct.unpack_from("<iHHiiii", data, 32)
    print("name=%s" % name)
    print("height=%d" % height)
    print("first=%d" % first)
    print("last=%d" % last)
    print("count=%d" % count)
    print("pairs=%d" % pairs)
    if count != last - first + 1:
        fail("count %d is not last - first + 1" % count)
    at = 56
    metrics = [struct.unpack_from("<BBbb", data, at + 4 * i) for i in range(count)]
    at += 4 * count
    kerning = [struct.unpack_from("<HHh", data, at + 6 * i) for i in range(pairs)]
    at += 6 * pairs
    if size != count * height * bpr or len(data) != at + size:
        fail("bitmap size %d, file %d bytes" % (size, len(data)))
    bitmap = data[at:]
    marked = {first + i for i, m in enumerate(metrics) if m[0] == 64}
    if any(m[0] not in (0, 64) for m in metrics):
        fail("a mark other than 0 and 64")
    if marked != {k[0] for k in kerning}:
        fail("the marks are not the pairs' first characters")
    if any(m[1] > 8 * bpr for m in metrics):
        fail("a glyph wider than its row")
    print("marked=%d" % len(marked))
    font = ImageFont.truetype(face_file, int(pixels))
    worst = 0
    for i, (_, b, a, c) in enumerate(metrics):
        code = first + i
        text = bytes([code]).decode("cp1252", errors="ignore")
        glyph = bitmap[i * height * bpr:(i + 1) * height * bpr]
        ours = sum(bin(byte).count("1") for byte in glyph)
        theirs = 0
        if text and text != "\x7f":
            mask = font.getmask(text, mode="1")
            theirs = sum(1 for p in mask if p)
        worst = max(worst, abs(ours - theirs))
        if abs(ours - theirs) > 4:
            fail("character %d: %d lit pixels, Pillow %d" % (code, ours, theirs))
    print("worst=%d" % worst)
    width = sum(m[1] + m[2] + m[3] for m in metrics[ord("H") - first:ord("H") - first + 1])
    print("advanceH=%d" % width)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
