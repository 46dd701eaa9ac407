#!/usr/bin/python3
"""A missile flown as a point mass by scipy, against the sim's flight model.

Usage: missile_point_mass_reference.py SET.json TRACK.csv

SET.json gives the missile: emptyWeight, propellantWeight, totalImpulse, refArea, the thrust
table (times, thrust), the axial-force table at zero angle of attack by Mach (mach, axial), and
the launch: speed v0 (ft/s), flight-path angle gamma0 (radians), altitude h0 (ft).
TRACK.csv holds "t x z" a line: the sim's missile, x along its heading and z down (feet).

The missile has no lift (its normal-force table is flat), so it flies at zero angle of attack:
    dV/dt = (1 + (2116.22 - p) / 2116.22) T / m + CA q S / m - g sin(gamma)
    dgamma/dt = -g cos(gamma)^2 / V
    dx/dt = V cos(gamma)^2,  dz/dt = -V sin(gamma),  dI/dt = T
with the flight model's own atmosphere and its mass from the impulse delivered; the second
powers of cos(gamma) are the flight model's (its horizontal velocity and its rate equations
carry cos(gamma) twice). solve_ivp (RK45, rtol 1e-8) integrates it; each sim point must lie
within 0.5 % of the distance flown. Prints the worst share; exits 1 when it is too large.
"""
import json
import math
import sys

import numpy as np
from scipy.integrate import solve_ivp

G = 32.177


def atmosphere(h):
    if h <= 36089.0:
        theta = 1.0 - 6.875e-06 * h
        sigma = theta ** 4.256
    else:
        theta = 0.7519
        sigma = 0.2971 * math.exp((36089.0 - h) / 20807.32)
    return theta, sigma


def main():
    with open(sys.argv[1]) as f:
        s = json.load(f)
    track = np.loadtxt(sys.argv[2], ndmin=2)
    times, thrusts = s["times"], s["thrust"]

    def thrust(t):
        return float(np.interp(t, times, thrusts)) if t <= times[-1] else 0.0

    def rates(t, y):
        x, z, v, gamma, impulse = y
        theta, sigma = atmosphere(-z)
        rho = 0.0023769 * sigma
        p = 2116.22 * sigma * theta
        mach = v / (1116.44 * math.sqrt(theta))
        wprop = max(0.0, (1.0 - impulse / s["totalImpulse"]) * s["propellantWeight"])
        m = (s["emptyWeight"] + wprop) / G
        ca = float(np.interp(mach, s["mach"], s["axial"]))
        qsom = s["refArea"] * rho * v * v / 2.0 / m
        tr = thrust(t)
        vdot = (1.0 + (2116.22 - p) / 2116.22) * tr / m + ca * qsom - G * math.sin(gamma)
        cg = math.cos(gamma)
        return [v * cg * cg, -v * math.sin(gamma), vdot, -G * cg * cg / v, tr]

    y0 = [0.0, -s["h0"], s["v0"], s["gamma0"], 0.0]
    end = float(track[-1, 0])
    sol = solve_ivp(rates, (0.0, end), y0, method="RK45", rtol=1e-8, atol=1e-6, dense_output=True,
                    max_step=0.05)
    worst = 0.0
    for t, x, z in track:
        rx, rz = sol.sol(t)[0], sol.sol(t)[1]
        flown = max(math.hypot(rx, rz + s["h0"]), 1.0)
        share = math.hypot(x - rx, z - rz) / flown
        worst = max(worst, share)
        print("t %5.1f sim %9.1f %8.1f  scipy %9.1f %8.1f  share %.5f" % (t, x, z, rx, rz, share))
    print("worst share %.5f" % worst)
    return 0 if worst <= 0.005 else 1


if __name__ == "__main__":
    sys.exit(main())
