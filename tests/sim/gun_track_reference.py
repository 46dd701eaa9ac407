#!/usr/bin/env python3
"""Outside check of the gun tracking's pipper angles.

usage: gun_track_reference.py FILE
    FILE holds one case a line: yaw pitch roll (radians), the aircraft's world velocity dx dy dz
    (ft/s, z down), the muzzle velocity (ft/s), the time of flight (s), then the program's pipper
    azimuth and elevation (radians). A bullet fired along the nose leaves with the aircraft's
    velocity plus the muzzle velocity and falls 16.0885 t^2 ft; its place after the time of flight,
    seen in body axes (scipy's rotation of the yaw-pitch-roll attitude), gives the angles. Prints
    the largest angle error (radians) and the number of cases.
"""
import sys

import numpy as np
from scipy.spatial.transform import Rotation


def pipper(yaw, pitch, roll, dx, dy, dz, muzzle, t):
    body_to_world = Rotation.from_euler("ZYX", [yaw, pitch, roll]).as_matrix()
    nose = body_to_world[:, 0]
    world = (np.array([dx, dy, dz]) + muzzle * nose) * t + np.array([0.0, 0.0, 16.0885 * t * t])
    x, y, z = body_to_world.T @ world
    return np.arctan2(y, x), np.arctan2(-z, np.sqrt(x * x + y * y + 0.1))


def main():
    rows = np.loadtxt(sys.argv[1], ndmin=2)
    worst = 0.0
    for row in rows:
        az, el = pipper(*row[:8])
        worst = max(worst, abs(az - row[8]), abs(el - row[9]))
    print(f"{worst:.9g} {len(rows)}")


if __name__ == "__main__":
    main()
