#!/usr/bin/env python3
"""The effects' ballistic law, frame by frame in single precision (numpy float32), for
SfxExecTest.cpp: a moving effect with gravity and drag keeps 0.999 of its horizontal speed each
frame, keeps 0.999 of a vertical speed above 500 ft/s and otherwise gains 32.177 ft/s^2 x dt, then
moves by its velocity x dt.

usage: sfx_ballistics_reference.py X Y Z VX VY VZ DT FRAMES   prints "x y z" after the frames
"""
import sys

import numpy as np


def main():
    x, y, z, vx, vy, vz, dt = (np.float32(v) for v in sys.argv[1:8])
    frames = int(sys.argv[8])
    keep, g = np.float32(0.999), np.float32(32.177)
    for _ in range(frames):
        vx *= keep
        vy *= keep
        vz = vz * keep if vz > np.float32(500.0) else vz + g * dt
        x += vx * dt
        y += vy * dt
        z += vz * dt
    print(f"{float(x):.6f} {float(y):.6f} {float(z):.6f}")


if __name__ == "__main__":
    main()
