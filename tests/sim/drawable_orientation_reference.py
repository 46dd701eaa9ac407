#!/usr/bin/env python3
"""The model-to-world rotation of a body at yaw, pitch and roll (radians; x north, y east, z down),
for OTWDriverDrawablesTest.cpp: Rz(yaw) Ry(pitch) Rx(roll), whose columns are the body's forward,
right and down axes in the world.

usage: drawable_orientation_reference.py YAW PITCH ROLL   prints the nine entries row by row
"""
import sys

import numpy as np


def main():
    yaw, pitch, roll = (float(v) for v in sys.argv[1:4])
    cy, sy, cp, sp, cr, sr = np.cos(yaw), np.sin(yaw), np.cos(pitch), np.sin(pitch), np.cos(roll), np.sin(roll)
    rz = np.array([[cy, -sy, 0], [sy, cy, 0], [0, 0, 1]])
    ry = np.array([[cp, 0, sp], [0, 1, 0], [-sp, 0, cp]])
    rx = np.array([[1, 0, 0], [0, cr, -sr], [0, sr, cr]])
    print(" ".join(f"{v:.7f}" for v in (rz @ ry @ rx).flatten()))


if __name__ == "__main__":
    main()
