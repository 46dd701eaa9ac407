"""A second implementation of the map coverage rasteriser's disc, written plainly from the
midpoint stepping, and geometric checks of discs and sectors.

usage: coverage_reference.py CASES BITMAPS
CASES has one case a line; BITMAPS holds the bitmaps the program filled, one after another:
  disc W H X Y R SCALE     a disc of map units X, Y, R at SCALE: byte-equal to the spans here,
                           and every pixel within R - 1 of the centre covered, none beyond R + 1
  sector W H CX CY R S     sector S of pixel radius R: only pixels in its 45-degree range
  union W H CX CY R        the eight sectors (one bitmap), then the disc (another): equal up to
                           the boundary lines
Prints "ok" and the number of cases, or what differs first (exit 1).
"""
import sys

import numpy as np


def pixels(value, scale):
    return int(np.trunc(np.float32(value) * np.float32(scale)))


def midpoint(r):
    i, b, d, e = 0, r, 1 - r, 5 - 2 * r
    while True:
        yield i, b
        if i >= b:
            return
        if d < 0:
            d += 2 * i + 3
            e += 2
        else:
            d += e
            e += 4
            b -= 1
        i += 1


def disc(w, h, c, r0, r):
    spans = {}

    def set_span(x, row, length):
        if 0 <= row < h and x < w and x + length >= 0:
            spans[row] = (max(x, 0), min(x + length, w - 1))

    for i, b in midpoint(r):
        set_span(c - i, r0 + b, 2 * i)
        set_span(c - i, r0 - b, 2 * i)
        set_span(c - b, r0 + i, 2 * b)
        set_span(c - b, r0 - i, 2 * b)
    bitmap = np.zeros((h, w), np.int8)
    for row, (left, right) in spans.items():
        if left >= 0 and right >= left:
            bitmap[row, left:right + 1] += 1
    return bitmap


def distances(w, h, c, r0):
    ys, xs = np.mgrid[0:h, 0:w]
    return np.hypot(xs - c, ys - r0)


def fail(text):
    print(text)
    sys.exit(1)


# Angles on the bitmap (rows down), degrees from straight right, clockwise.
SECTORS = {0: (45, 90), 1: (0, 45), 2: (-45, 0), 3: (-90, -45), 4: (-135, -90), 5: (-180, -135),
           6: (135, 180), 7: (90, 135)}


def in_range(dx, dy, s):
    low, high = SECTORS[s]
    angle = np.degrees(np.arctan2(dy, dx))
    if s == 5 and angle == 180:
        angle = -180
    return low - 1e-9 <= angle <= high + 1e-9


def check_sector(bitmap, c, r0, r, s):
    rows, cols = np.nonzero(bitmap)
    if len(rows) == 0:
        fail(f"sector {s} radius {r}: nothing covered")
    for row, col in zip(rows, cols):
        dx, dy = int(col) - c, int(row) - r0
        if np.hypot(dx, dy) > r + 1:
            fail(f"sector {s} radius {r}: ({col}, {row}) beyond the radius")
        # The boundary runs lie up to two columns and one row off the true boundary lines.
        near = any(in_range(dx + ox, dy + oy, s) for ox in range(-2, 3) for oy in range(-1, 2))
        if not near:
            fail(f"sector {s} radius {r}: ({col}, {row}) outside its range")
    # The sector's far part is covered: pixels well inside its range and radius.
    ys, xs = np.mgrid[0:bitmap.shape[0], 0:bitmap.shape[1]]
    dxs, dys = xs - c, ys - r0
    angles = np.degrees(np.arctan2(dys, dxs))
    low, high = SECTORS[s]
    if s == 5:
        angles = np.where(angles > 0, angles - 360, angles)
    inner = (np.hypot(dxs, dys) <= r - 1) & (angles > low + 8) & (angles < high - 8)
    missing = np.argwhere(inner & (bitmap == 0))
    if len(missing):
        fail(f"sector {s} radius {r}: {tuple(missing[0][::-1])} inside but not covered")


def main():
    cases = [line.split() for line in open(sys.argv[1]) if line.strip()]
    data = np.fromfile(sys.argv[2], dtype=np.int8)
    at = 0

    def take(w, h):
        nonlocal at
        bitmap = data[at:at + w * h].reshape(h, w)
        at += w * h
        return bitmap

    for case in cases:
        kind, w, h = case[0], int(case[1]), int(case[2])
        if kind == "disc":
            x, y, radius, scale = int(case[3]), int(case[4]), int(case[5]), float(case[6])
            c, r0, r = pixels(x, scale), pixels(y, scale), pixels(radius, scale)
            ours = take(w, h)
            expected = disc(w, h, c, r0, r)
            if not np.array_equal(ours, expected):
                row, col = np.argwhere(ours != expected)[0]
                fail(f"{' '.join(case)}: pixel ({col}, {row}) is {ours[row, col]}, expected {expected[row, col]}")
            d = distances(w, h, c, r0)
            if np.any((d <= r - 1) & (ours == 0)) or np.any((d > r + 1) & (ours != 0)):
                fail(f"{' '.join(case)}: not the circle of radius {r}")
        elif kind == "sector":
            c, r0, r, s = (int(v) for v in case[3:7])
            check_sector(take(w, h), c, r0, r, s)
        elif kind == "union":
            c, r0, r = (int(v) for v in case[3:6])
            sectors, whole = take(w, h), take(w, h)
            differ = np.argwhere((sectors > 0) != (whole > 0))
            for row, col in differ:
                dx, dy = int(col) - c, int(row) - r0
                if min(abs(dx), abs(dy), abs(dx - dy), abs(dx + dy)) > 2:
                    fail(f"union radius {r}: ({col}, {row}) differs away from the boundaries")
        else:
            fail(f"unknown case {kind}")
    if at != len(data):
        fail("bitmaps left over")
    print("ok", len(cases))


main()
