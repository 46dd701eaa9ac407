#!/usr/bin/env python3
"""Segments against oriented boxes by the classic slab test, with numpy.

Reads lines "rotation(9, row-major) position(3) low(3) high(3) from(3) vector(3) result hit(3)"
and checks each result and hit point: a segment starting inside hits at its start; otherwise it
hits where it enters the box, if it enters within its length. Prints the failures, one a line.
"""
import sys

import numpy as np


def slab(origin, vector, low, high):
    if np.all(origin >= low) and np.all(origin <= high):
        return 0.0
    with np.errstate(divide="ignore", invalid="ignore"):
        t1 = (low - origin) / vector
        t2 = (high - origin) / vector
    enter = np.where(vector == 0, np.where((origin >= low) & (origin <= high), -np.inf, np.inf), np.minimum(t1, t2))
    leave = np.where(vector == 0, np.where((origin >= low) & (origin <= high), np.inf, -np.inf), np.maximum(t1, t2))
    t_enter, t_leave = enter.max(), leave.min()
    if t_enter > t_leave or t_enter < 0 or t_enter > 1:
        return None
    return t_enter


def main():
    failures = 0
    count = 0
    for line in open(sys.argv[1]):
        v = np.array([float(x) for x in line.split()])
        m = v[0:9].reshape(3, 3)
        position, low, high, start, vector = v[9:12], v[12:15], v[15:18], v[18:21], v[21:24]
        result, hit = int(v[24]), v[25:28]
        origin = m.T @ (start - position)
        direction = m.T @ vector
        t = slab(origin, direction, low, high)
        count += 1
        expected = 0 if t is None else 1
        if expected != result:
            print("line %d: expected %d, got %d" % (count, expected, result))
            failures += 1
            continue
        if t is not None:
            point = start + t * vector
            if np.max(np.abs(point - hit)) > 0.02 * max(1.0, np.max(np.abs(point))) * 1e-3 + 0.01:
                print("line %d: hit %s, expected %s" % (count, hit, point))
                failures += 1
    print("checked %d, %d wrong" % (count, failures))


main()
