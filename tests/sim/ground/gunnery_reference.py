#!/usr/bin/env python3
"""Outside checks of the ground gunnery, one case a line on standard input:
  matrix A E                  the gun matrix (rows: the barrel's axes in the world frame, x north,
                              y east, z down) of azimuth A and elevation E from scipy's rotation
                              Rz(A) Ry(E); prints its nine values row by row
  lead DX DY DZ VX VY VZ S    the target at D from the muzzle flying at V, rounds at speed S: prints
                              the azimuth and elevation of the point the target reaches in the time
                              the round needs to its present place, then those of numpy's exact
                              straight-line intercept
"""
import sys

import numpy as np
from scipy.spatial.transform import Rotation


def matrix(a, e):
    rows = Rotation.from_euler("ZY", [a, e]).as_matrix().T
    print(" ".join(f"{v:.9f}" for v in rows.ravel()))


def angles(p):
    return np.arctan2(p[1], p[0]), np.arctan2(-p[2], np.hypot(p[0], p[1]))


def lead(d, v, s):
    flight = np.linalg.norm(d) / s
    one_step = angles(d + v * flight)
    # |d + v t| = s t: (v.v - s^2) t^2 + 2 d.v t + d.d = 0, the positive root.
    a, b, c = v @ v - s * s, 2.0 * (d @ v), d @ d
    t = max(np.roots([a, b, c]).real)
    exact = angles(d + v * t)
    print(f"{one_step[0]:.9f} {one_step[1]:.9f} {exact[0]:.9f} {exact[1]:.9f}")


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    values = [float(w) for w in words[1:]]
    if words[0] == "matrix":
        matrix(*values)
    elif words[0] == "lead":
        lead(np.array(values[0:3]), np.array(values[3:6]), values[6])
