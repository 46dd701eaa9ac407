#!/usr/bin/env python3
"""The needle corners of dials and log dials and the ADI's symbol points, transcribed with numpy in
single precision (nearest-integer offsets, truncated screen positions). Reads lines of
  dial CX CY TIP TAIL SIDE SCALE XOFF YOFF ANGLE
  log CX CY LENGTH TAILFACTOR SIDEANGLE ANGLE
  symbol WIDTH HEIGHT SCALE LEFT TOP
from the file given and prints, per line, the points as "x,y" separated by blanks."""
import sys

import numpy as np

f32 = np.float32


def nearest(v):
    return int(np.rint(f32(v)))


def dial(cx, cy, tip, tail, side, scale, xo, yo, t):
    t = f32(t)
    quarter = f32(0.7854)
    offsets = [(f32(tip) * np.cos(t), -f32(tip) * np.sin(t)), (f32(tail) * np.cos(t), -f32(tail) * np.sin(t)),
               (f32(side) * np.cos(t + quarter), -f32(side) * np.sin(t + quarter)),
               (f32(side) * np.cos(t - quarter), -f32(side) * np.sin(t - quarter))]
    points = []
    for ox, oy in offsets:
        x = int(f32(f32(int(cx) + nearest(ox)) * f32(scale) + f32(xo)))
        y = int(f32(f32(int(cy) + nearest(oy)) * f32(scale) + f32(yo)))
        points.append((x, y))
    return points


def log(cx, cy, length, tail_factor, side_angle, angle):
    a = f32(angle)
    length = f32(length)
    l2 = f32(length * f32(tail_factor))
    half = f32(3.1415923)
    a1 = f32(f32(a - half) + f32(side_angle))
    a2 = f32(f32(a - half) - f32(side_angle))
    return [(int(cx) + nearest(length * np.cos(a)), int(cy) - nearest(length * np.sin(a))),
            (int(cx) + nearest(l2 * np.cos(a1)), int(cy) - nearest(l2 * np.sin(a1))),
            (int(cx) + nearest(l2 * np.cos(a2)), int(cy) - nearest(l2 * np.sin(a2)))]


def symbol(width, height, scale, left, top):
    fractions = [(0.1, 0.5), (0.3, 0.5), (0.4, 0.6), (0.5, 0.5), (0.6, 0.6), (0.7, 0.5), (0.9, 0.5)]
    return [(int(f32(f32(width) * f32(fx)) * f32(scale)) + int(left), int(f32(f32(height) * f32(fy)) * f32(scale)) + int(top))
            for fx, fy in fractions]


for line in open(sys.argv[1]):
    kind, *values = line.split()
    numbers = [float(v) for v in values]
    points = {"dial": dial, "log": log, "symbol": symbol}[kind](*numbers)
    print(" ".join("%d,%d" % p for p in points))
