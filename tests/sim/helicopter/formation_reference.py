#!/usr/bin/python3
"""Reference for the helicopter's formation keeping and rotor, in numpy.

stdin lines:
  point index m11 m12 leaderX leaderY leaderZ   -> x y z of the formation point
  proximity viewX viewY viewZ x y z             -> the proximity factor
  rotor angle0 speed frameSec frames            -> the blade angle after the frames
"""
import sys

import numpy as np


def table():
    rows = [(0.0, 0.0)]
    for k in range(1, 7):
        rows += [(150.0 * i, -150.0 * k) for i in list(range(-k, 0)) + list(range(1, k + 1))]
    rows += [(150.0 * i, -1050.0) for i in (-3, -2, -1, 1, 2, 3)]
    assert len(rows) == 49
    return np.array(rows)


TABLE = table()


def point(f):
    index, m11, m12, lx, ly, lz = f
    a, c = TABLE[min(max(int(index), 0), 48)]
    return [m11 * a - m12 * c + lx, m11 * c + m12 * a + ly, lz]


def proximity(f):
    view, own = np.array(f[:3]), np.array(f[3:])
    dx, dy, dz = np.abs(view - own)
    d = max(dx, dy) + (min(dx, dy) + dz) / 2
    return [max((20000 - d) / 20000, 0.0) ** 2]


def rotor(f):
    angle0, speed, dt, frames = f
    return [np.mod(angle0 + frames * dt * speed * 0.01745329, 2 * np.pi)]


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    fn = {"point": point, "proximity": proximity, "rotor": rotor}[words[0]]
    print(" ".join("%.9g" % v for v in fn([float(w) for w in words[1:]])))
