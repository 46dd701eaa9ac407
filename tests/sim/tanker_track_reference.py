#!/usr/bin/env python3
"""The tanker's racetrack, computed independently with numpy: the start, a short leg directly
away from the front line, a long leg after a 90 degree turn, a short leg after a second turn the
same way (left when the bearing to the front lies in [0, pi/2) or (pi, 3 pi/2)).

Usage: tanker_track_reference.py X Y BEARING SHORT_NM LONG_NM; prints the four points, x y a line.
"""
import sys

import numpy as np

NM = 6076.2109375


def main():
    x, y, bearing, short_leg, long_leg = (float(v) for v in sys.argv[1:6])
    b = np.mod(bearing, 2 * np.pi)
    turn_left = (0 <= b < np.pi / 2) or (np.pi < b < 3 * np.pi / 2)
    h = np.mod(b + np.pi, 2 * np.pi)
    turn = -np.pi / 2 if turn_left else np.pi / 2
    points = [np.array([x, y])]
    for leg in (short_leg, long_leg, short_leg):
        points.append(points[-1] + leg * NM * np.array([np.cos(h), np.sin(h)]))
        h += turn
    # The legs meet at right angles and have the asked lengths.
    legs = np.diff(np.array(points), axis=0)
    assert np.allclose(np.linalg.norm(legs, axis=1), np.array([short_leg, long_leg, short_leg]) * NM)
    assert abs(np.dot(legs[0], legs[1])) < 1e-3 * NM * NM and abs(np.dot(legs[1], legs[2])) < 1e-3 * NM * NM
    for p in points:
        print(f"{p[0]:.3f} {p[1]:.3f}")


if __name__ == "__main__":
    main()
