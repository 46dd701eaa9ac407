#!/usr/bin/env python3
"""The gun funnel's 24 points from a recorded gun-line history, worked independently in numpy.

The input file: the time now (ms), the HUD's half angle (degrees) and the ownship's position; the
three rows of its body matrix; the index being written; then the 146 history entries (time, x, y,
z, x', y', z'). Prints per point the azimuth and elevation in HUD units and the range in feet.
"""
import sys

import numpy as np

with open(sys.argv[1]) as f:
    lines = f.read().split("\n")
now, half, ox, oy, oz = (float(v) for v in lines[0].split())
m = np.array([[float(v) for v in lines[1 + i].split()] for i in range(3)], dtype=np.float64)
index = int(lines[4])
hist = np.array([[float(v) for v in lines[5 + i].split()] for i in range(146)], dtype=np.float64)
h = np.radians(half)


def hud_units(a):
    return a / h if abs(a) > 2 * h else np.tan(a) / np.tan(h)


def pair(age):
    t = now - age
    order = list(range(index, -1, -1)) + list(range(145, index, -1))
    older = next((i for i in order if hist[i, 0] < t), (index + 1) % 146)
    newer = (older + 1) % 146
    span = hist[newer, 0] - hist[older, 0]
    frac = (hist[newer, 0] - t) / span if span != 0 else 0.0
    return older, newer, frac


for k in range(24):
    T = (k + 1) * 0.2
    o, n, f = pair((k + 1) * 200)
    entry = hist[n, 1:] + (hist[o, 1:] - hist[n, 1:]) * f
    p = entry[:3] + entry[3:] * T - np.array([ox, oy, oz])
    p[2] += 16.0885 * T * T
    fwd, right, down = m @ p
    az = hud_units(np.arctan2(right, fwd))
    el = hud_units(np.arctan(-down / np.sqrt(right * right + fwd * fwd + 0.1)))
    print(f"{az:.9g} {el:.9g} {np.sqrt(fwd * fwd + right * right + down * down):.9g}")
