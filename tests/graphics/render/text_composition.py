#!/usr/bin/env python3
"""Composes with Pillow the image a 2D scene should render to, from the font files themselves.

Usage: text_composition.py DATA SCENE OURS

DATA is the data folder (the fonts are read from Art/ckptart/Common/fonts/: the glyph rectangles
of the .rct and the texels of the 256 x 256 GIF, whose transparent pixels are not drawn). SCENE
holds one item a line:

  size W H
  text FONT X Y R G B A STYLE TEXT...   glyphs pasted from their rectangles, the pen from (X, Y)
                                        advancing by width + spacing (a space by that of "0");
                                        alpha 0 and 255 opaque, others blended; style 2 puts the
                                        glyphs in black on a box of the colour
  hline X0 X1 Y R G B                   pixels X0 .. X1 - 1 of row Y
  vline X Y0 Y1 R G B                   pixels Y0 .. Y1 - 1 of column X
  chords R G B X0 Y0 X1 Y1 ...          line segments, drawn by Pillow

OURS holds our image: W x H pixels, three bytes each (red, green, blue), rows from the top.
Prints "text mismatches N", "line mismatches N" and "chord mismatches N": text and line pixels
must agree within 1 per channel (line end pixels excepted); every pixel of a chord drawn by one
side must lie within a pixel of one drawn by the other.
"""
import sys

from PIL import Image, ImageDraw


def read_rects(path):
    rects = {}
    for line in open(path):
        fields = line.split()
        if len(fields) == 7:
            code, x, y, w, h, spacing, _ = map(int, fields)
            rects[code] = (x, y, w, h, spacing)
    return rects


def load_fonts(data):
    fonts = []
    for name in ("6x4fontorig", "8x6fontorig", "10x7fontorig"):
        base = data + "/Art/ckptart/Common/fonts/" + name
        image = Image.open(base + ".gif")
        mask = image.convert("RGBA").getchannel("A")
        fonts.append((read_rects(base + ".rct"), image.convert("RGB"), mask))
    return fonts


def main():
    data, scene_path, ours_path = sys.argv[1:4]
    fonts = load_fonts(data)
    scene = [line.rstrip("\n").split(" ") for line in open(scene_path) if line.strip()]
    width, height = int(scene[0][1]), int(scene[0][2])
    want = Image.new("RGB", (width, height), (0, 0, 0))
    care_text = set()
    care_line = set()
    chords_theirs = Image.new("L", (width, height), 0)
    for item in scene[1:]:
        kind = item[0]
        if kind == "text":
            font, x, y, r, g, b, a, style = map(int, item[1:9])
            text = " ".join(item[9:])
            rects, texels, mask = fonts[font]
            advance = lambda c: (rects[c][2] + rects[c][4]) if c in rects else 0
            colour = (r, g, b)
            alpha = 1.0 if a in (0, 255) else a / 255.0
            if style == 2:
                total = sum(advance(ord("0") if ch == " " else ord(ch)) for ch in text)
                h = rects[ord("0")][3]
                box = Image.new("RGB", (width, height), colour)
                want.paste(box.crop((x - 1, y, x + total, y + h - 1)), (x - 1, y))
                for px in range(x - 1, x + total):
                    for py in range(y, y + h - 1):
                        care_text.add((px, py))
                colour, alpha = (0, 0, 0), 1.0
            pen = x
            for ch in text:
                code = ord(ch)
                if code in rects and rects[code][2] > 0:
                    gx, gy, gw, gh, _ = rects[code]
                    if pen >= 1 and y >= 1 and pen + gw <= width - 1 and y + gh <= height - 1:
                        glyph = mask.crop((gx, gy, gx + gw, gy + gh))
                        for j in range(gh):
                            for i in range(gw):
                                if glyph.getpixel((i, j)) == 0:
                                    continue
                                dst = want.getpixel((pen + i, y + j))
                                want.putpixel((pen + i, y + j), tuple(
                                    int(round(alpha * s + (1 - alpha) * d)) for s, d in zip(colour, dst)))
                    for j in range(gh):
                        for i in range(gw):
                            care_text.add((pen + i, y + j))
                pen += advance(ord("0") if ch == " " else code)
            if style == 2:
                # The box's bottom edge runs through the centres of the glyphs' last row.
                h = rects[ord("0")][3]
                care_text = {c for c in care_text if c[1] != y + h - 1}
        elif kind == "hline":
            x0, x1, y, r, g, b = map(int, item[1:7])
            for px in range(x0, x1):
                want.putpixel((px, y), (r, g, b))
                if x0 < px < x1 - 1:
                    care_line.add((px, y))
        elif kind == "vline":
            x, y0, y1, r, g, b = map(int, item[1:7])
            for py in range(y0, y1):
                want.putpixel((x, py), (r, g, b))
                if y0 < py < y1 - 1:
                    care_line.add((x, py))
        elif kind == "chords":
            points = list(map(float, item[4:]))
            draw = ImageDraw.Draw(chords_theirs)
            for k in range(0, len(points), 4):
                draw.line(points[k:k + 4], fill=255)

    raw = open(ours_path, "rb").read()
    ours = Image.frombytes("RGB", (width, height), raw)

    def mismatches(cells):
        bad = 0
        for (px, py) in cells:
            if not (0 <= px < width and 0 <= py < height):
                continue
            a, b = ours.getpixel((px, py)), want.getpixel((px, py))
            if any(abs(u - v) > 1 for u, v in zip(a, b)):
                bad += 1
                if bad <= 5:
                    print("at", px, py, "ours", a, "theirs", b)
        return bad

    print("text mismatches", mismatches(care_text))
    print("line mismatches", mismatches(care_line))
    # Chords: lit pixels (the chord colour is pure green) against Pillow's, within a pixel.
    ours_lit = {(px, py) for py in range(height) for px in range(width) if ours.getpixel((px, py)) == (0, 255, 0)}
    theirs_lit = {(px, py) for py in range(height) for px in range(width) if chords_theirs.getpixel((px, py))}
    near = lambda p, s: any((p[0] + dx, p[1] + dy) in s for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    bad = sum(1 for p in ours_lit if not near(p, theirs_lit)) + sum(1 for p in theirs_lit if not near(p, ours_lit))
    print("chord pixels", len(ours_lit), len(theirs_lit))
    print("chord mismatches", bad)


main()
