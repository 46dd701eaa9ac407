#!/usr/bin/env python3
"""Where a replayed effect stands at each playback time, for SfxPlaybackTest.cpp: from its
recorded start (x, y, z) and velocity, e seconds after its start it is at x + v e, plus 16 e^2
downwards (z grows downwards) when it falls, never below the ground level 0.

usage: sfx_playback_reference.py X Y Z VX VY VZ FALLS START T1 T2 ...   prints "x y z" per time
"""
import sys

import numpy as np


def main():
    x, y, z, vx, vy, vz = (np.float32(v) for v in sys.argv[1:7])
    falls = sys.argv[7] == "1"
    start = np.float32(sys.argv[8])
    times = np.array([float(t) for t in sys.argv[9:]], dtype=np.float32)
    e = times - start
    px = x + vx * e
    py = y + vy * e
    pz = z + vz * e + (np.float32(16.0) * e * e if falls else np.float32(0.0))
    pz = np.minimum(pz, np.float32(0.0))
    for row in zip(px, py, pz):
        print(" ".join(f"{float(v):.4f}" for v in row))


if __name__ == "__main__":
    main()
