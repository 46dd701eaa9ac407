#!/usr/bin/env python3
"""Outside check of the WVR tactics' escape headings.

usage: wvr_reference.py FILE
    FILE holds one case a line: tactic (6 bugout, 7 avoid, 8 beam), own x y yaw, target x y yaw,
    then the program's hold heading. Works out with numpy the heading each tactic must hold (away
    from the target, opposite the target's heading, or the beam heading nearer the own heading)
    and prints the largest angle error (radians), the number of headings outside -pi..pi and the
    number of cases.
"""
import sys

import numpy as np


def wrap(a):
    return (a + np.pi) % (2.0 * np.pi) - np.pi


def expected(tactic, ox, oy, yaw, tx, ty, tyaw):
    if tactic == 6:
        return wrap(np.arctan2(ty - oy, tx - ox) + np.pi)
    if tactic == 7:
        return wrap(tyaw + np.pi)
    beams = np.array([wrap(tyaw - np.pi / 2), wrap(tyaw + np.pi / 2)])
    return beams[np.argmin(np.abs(wrap(beams - yaw)))]


def main():
    rows = np.loadtxt(sys.argv[1], ndmin=2)
    worst, outside = 0.0, 0
    for row in rows:
        tactic = int(row[0])
        want = expected(tactic, *row[1:7])
        got = row[7]
        worst = max(worst, abs(wrap(got - want)))
        outside += int(not (-np.pi - 1e-6 <= got <= np.pi + 1e-6))
    print(worst, outside, len(rows))


if __name__ == "__main__":
    main()
