"""The angle between two directions and the bearing of the second around the first, with numpy.

Each input line holds az1 el1 az2 el2 (radians). Each output line holds the angle between the two
unit vectors (from their dot product) and the bearing: atan2 of the second direction's sideways
and upward parts as seen from the first, remainder of 2 pi keeping the sign (C's fmod); pi when
the first looks straight up (el1 > 0) and 2 pi straight down, where the screen has no up."""
import sys

import numpy as np


def unit(az, el):
    return np.array([np.cos(el) * np.cos(az), np.cos(el) * np.sin(az), np.sin(el)])


for line in sys.stdin:
    if not line.strip():
        continue
    az1, el1, az2, el2 = (float(v) for v in line.split())
    angle = np.arccos(np.clip(np.dot(unit(az1, el1), unit(az2, el2)), -1.0, 1.0))
    if np.cos(el1) < 0.001:
        bearing = np.pi if el1 > 0 else 2 * np.pi
    else:
        # The screen axes of direction 1: left (an az2 beyond az1 reads negative) and up (towards +el).
        d = unit(az2, el2)
        left = np.array([np.sin(az1), -np.cos(az1), 0.0])
        up = np.cross(left, unit(az1, el1))
        bearing = np.fmod(np.arctan2(np.dot(d, left), np.dot(d, up)), 2 * np.pi)
    print('%.9f %.9f' % (angle, bearing))
