#!/usr/bin/python3
"""The relative geometry of pairs of sim objects, computed with scipy's rotations.

  relgeom_reference.py geometry FILE    lines "ox oy oz oyaw opitch oroll ovx ovy ovz  tx ty tz tyaw tpitch troll
                                        tvx tvy tvz" (world x north, y east, z down, feet, radians, ft/s);
                                        prints "ata ataFrom az el azFrom elFrom droll range rangeDot" per line
  relgeom_reference.py intercept FILE   lines "tx ty tz tvx tvy tvz  px py pz pvx pvy pvz  k"; prints "1 x y z"
                                        (the earliest intercept at a positive time) or "0"

An object's attitude is the rotation Z(yaw) Y(pitch) X(roll) taking body axes (x nose, y right wing,
z down) to the world: Rotation.from_euler('ZYX', [yaw, pitch, roll]).
"""
import sys

import numpy as np
from scipy.spatial.transform import Rotation


def body(yaw, pitch, roll, vector):
    # World to body is the inverse rotation.
    return Rotation.from_euler('ZYX', [yaw, pitch, roll]).inv().apply(vector)


def geometry(values):
    own, target = np.array(values[:3]), np.array(values[9:12])
    d = target - own
    r2 = max(float(d @ d), 1.0)
    r = np.sqrt(r2)
    b = body(*values[3:6], d)
    t = -body(*values[12:15], d)
    # Up is positive in the elevations and the roll to the target.
    b[2], t[2] = -b[2], -t[2]
    ata = np.arctan2(np.hypot(b[1], b[2]), b[0])
    ata_from = np.arctan2(np.hypot(t[1], t[2]), t[0])
    az = np.arctan2(b[1], b[0])
    el = np.arctan2(b[2], np.hypot(b[0], b[1]))
    az_from = np.arctan2(t[1], t[0])
    el_from = np.arctan2(t[2], np.hypot(t[0], t[1]))
    droll = np.arctan2(b[1], b[2])
    relative = np.array(values[15:18]) - np.array(values[6:9])
    range_dot = float(relative @ d) / r
    return [ata, ata_from, az, el, az_from, el_from, droll, r, range_dot]


def intercept(values):
    target, target_v = np.array(values[0:3]), np.array(values[3:6])
    pursuer, pursuer_v = np.array(values[6:9]), np.array(values[9:12])
    k = values[12]
    d = target - pursuer
    roots = np.roots([target_v @ target_v - pursuer_v @ pursuer_v - k, 2.0 * (target_v @ d), d @ d])
    times = sorted(float(t.real) for t in roots if abs(t.imag) < 1e-9 and t.real > 0.0)
    if not times:
        return None
    return target + times[0] * target_v


def main():
    mode, path = sys.argv[1], sys.argv[2]
    with open(path) as lines:
        for line in lines:
            values = [float(word) for word in line.split()]
            if not values:
                continue
            if mode == 'geometry':
                print(' '.join('%.9g' % v for v in geometry(values)))
            else:
                point = intercept(values)
                print('0' if point is None else '1 ' + ' '.join('%.9g' % v for v in point))


if __name__ == '__main__':
    main()
