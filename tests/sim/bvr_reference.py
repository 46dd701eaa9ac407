#!/usr/bin/env python3
"""Outside check of the BVR maneuvers' track points.

usage: bvr_reference.py FILE
    FILE holds one case a line: kind (crank, beam, offset), side request or tactic, crank angle,
    radar azimuth limit (0: none), own x y yaw, target x y, azFrom, rangeDot, side before, then the
    program's track point x y. Works out with numpy the heading each maneuver should fly (from the
    bearing to the target) and its distance, and prints the largest angle error (radians), the
    largest distance error (feet) and the number of cases.
"""
import sys

import numpy as np

TEN_NM = 60762.11
FOUR_NM = 24304.844
D45, D90 = 0.7853981, 1.5707961


def wrap(a):
    return (a + np.pi) % (2.0 * np.pi) - np.pi


def expected(kind, k, angle, limit, ox, oy, yaw, tx, ty, az_from, range_dot, side_before):
    bearing = np.arctan2(ty - oy, tx - ox)
    if kind == "crank":
        h = min(angle, 0.95 * limit) if limit > 0.0 else angle
        if k != 0:
            right = k == 2 or (az_from < 0.0 and k != 4)
        else:
            right = az_from < 0.0
        return wrap(bearing + h if right else bearing - h), TEN_NM
    if kind == "beam":
        rel = wrap(bearing - yaw)
        right = k == 2 or (rel < 0.0 and k != 4)
        return wrap(bearing + D90 if right else bearing - D90), FOUR_NM
    b = abs(az_from)
    if b >= D45:
        lead = 0.0 if b < D90 else D45 * np.clip((range_dot + 250.0) / 250.0, 0.0, 1.0)
        heading = bearing + D45 - lead if az_from > 0.0 else bearing - D45 + lead
    else:
        heading = az_from + bearing + D45 if az_from < 0.0 else az_from + bearing - D45
    return wrap(heading), TEN_NM


def main():
    worst_angle = worst_distance = 0.0
    count = 0
    with open(sys.argv[1]) as cases:
        for line in cases:
            fields = line.split()
            if not fields:
                continue
            kind = fields[0]
            k = int(fields[1])
            angle, limit, ox, oy, yaw, tx, ty, az_from, range_dot = (float(v) for v in fields[2:11])
            side_before = int(fields[11])
            px, py = float(fields[12]), float(fields[13])
            heading, distance = expected(kind, k, angle, limit, ox, oy, yaw, tx, ty, az_from, range_dot, side_before)
            flown = np.arctan2(py - oy, px - ox)
            worst_angle = max(worst_angle, abs(wrap(flown - heading)))
            worst_distance = max(worst_distance, abs(np.hypot(px - ox, py - oy) - distance))
            count += 1
    print(f"{worst_angle:.9f} {worst_distance:.6f} {count}")


if __name__ == "__main__":
    main()
