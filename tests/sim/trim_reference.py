#!/usr/bin/python3
"""Checks trimmed flight points against an aircraft's text aero data, read here on its own.

Usage: trim_reference.py AERO.dat POINTS

POINTS holds one trimmed point a line: Mach, altitude (ft), alpha (deg), effective throttle
(0 idle, 1 military, 1.5 full afterburner), weight (lb). For each point the lift and thrust are
computed from the file's tables (bilinear, scipy's RegularGridInterpolator) in the standard
atmosphere, and the forces across and along the flight path must balance weight and drag within
0.5 %. Prints one line a point; exits 1 when any point fails.
"""
import math
import sys

import numpy as np
from scipy.interpolate import RegularGridInterpolator


def tokens(path):
    """The file's numbers and words, comments (from ';' or '#') left out."""
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.split(";", 1)[0].split("#", 1)[0]
            out.extend(line.split())
    return out


class Reader:
    def __init__(self, words):
        self.words = words
        self.at = 0

    def num(self):
        value = float(self.words[self.at])
        self.at += 1
        return value

    def nums(self, n):
        return [self.num() for _ in range(n)]

    def axis(self):
        return self.nums(int(self.num()))


def read_aero(path):
    r = Reader(tokens(path))
    data = {}
    head = r.nums(8)
    data["area"] = head[1]
    r.num()  # bank limit
    r.nums(3)  # airspeeds
    r.num()  # one further value
    legs = int(r.num())
    r.nums(5 * legs)
    r.nums(5)  # nose, tail, span, belly, value
    mach = r.axis()
    alpha = r.axis()
    grid = (np.array(mach), np.array(alpha))
    shape = (len(mach), len(alpha))
    for name, scale in (("lift", 1.0), ("drag", 1.5), ("side", 1.0)):
        factor = r.num()
        table = np.array(r.nums(shape[0] * shape[1])).reshape(shape) * factor * scale
        data[name] = RegularGridInterpolator(grid, table)
    data["thrust_factor"] = r.num()
    r.num()  # fuel factor
    emach = r.axis()
    ealt = r.axis()
    egrid = (np.array(ealt), np.array(emach))
    for name in ("idle", "military", "afterburner"):
        table = np.array(r.nums(len(ealt) * len(emach))).reshape((len(ealt), len(emach)))
        data[name] = RegularGridInterpolator(egrid, table)
    return data


def atmosphere(h):
    """Density (slug/ft^3) and speed of sound (ft/s) of the standard atmosphere."""
    t0, p0, r, g = 518.67, 2116.22, 1716.49, 32.174
    if h <= 36089.0:
        t = t0 - 0.00356616 * h
        p = p0 * (t / t0) ** 5.2559
    else:
        t = 389.97
        p = 472.68 * math.exp(-g * (h - 36089.0) / (r * t))
    return p / (r * t), math.sqrt(1.4 * r * t)


def main():
    aero = read_aero(sys.argv[1])
    failed = False
    with open(sys.argv[2]) as f:
        for line in f:
            if not line.strip():
                continue
            mach, h, alpha, throttle, weight = (float(v) for v in line.split())
            rho, a = atmosphere(h)
            q = 0.5 * rho * (mach * a) ** 2
            lift = q * aero["area"] * float(aero["lift"]([mach, alpha])[0])
            drag = q * aero["area"] * float(aero["drag"]([mach, alpha])[0])
            at = [h, mach]
            idle, mil, ab = (float(aero[n](at)[0]) for n in ("idle", "military", "afterburner"))
            if throttle <= 1.0:
                thrust = idle + throttle * (mil - idle)
            else:
                thrust = mil + 2.0 * (throttle - 1.0) * (ab - mil)
            thrust *= aero["thrust_factor"]
            s, c = math.sin(math.radians(alpha)), math.cos(math.radians(alpha))
            across = (lift + thrust * s - weight) / weight
            along = (thrust * c - drag) / drag
            ok = abs(across) < 0.005 and abs(along) < 0.005
            failed |= not ok
            print(f"Mach {mach} at {h:.0f} ft: lift+thrust vs weight {across:+.5f}, thrust vs drag {along:+.5f}"
                  f" {'ok' if ok else 'FAILED'}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
