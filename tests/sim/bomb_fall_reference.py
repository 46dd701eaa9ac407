#!/usr/bin/env python3
"""The store's fall to flat ground, integrated independently with scipy.

Each input line: the release point x y z, the store's velocity vx vy vz (ft/s, z down), the
gravity after the first second, the drag factor and the ground's z. The first second is a plain
fall under 32.177 ft/s^2; after it gravity is the given one and each horizontal component slows by
a constant 140 x drag x (its share of the horizontal speed) until it stops. Prints per line the
impact x, y and the time of fall.
"""
import sys

import numpy as np
from scipy.integrate import solve_ivp

G = 32.177

for line in open(sys.argv[1]):
    if not line.strip():
        continue
    x, y, z, vx, vy, vz, g, drag, ground = (float(v) for v in line.split())
    s = np.sqrt(vx * vx + vy * vy + 0.1)
    a = np.array([140.0 * abs(vx) / s * drag, 140.0 * abs(vy) / s * drag])
    x, y, z = x + vx, y + vy, z + vz + G / 2.0
    vz += G
    v0 = np.array([vx, vy])
    stop = np.where(a > 0.0, np.abs(v0) / np.where(a > 0.0, a, 1.0), np.inf)

    def rates(t, state):
        dv = [-np.sign(v0[i]) * a[i] if t < stop[i] else 0.0 for i in range(2)]
        return [state[3], state[4], state[5], dv[0], dv[1], g]

    def hit(t, state):
        return state[2] - ground

    hit.terminal = True
    hit.direction = 1
    if z >= ground:
        print(f"{x:.6f} {y:.6f} 1.0")
        continue
    out = solve_ivp(rates, (0.0, 200.0), [x, y, z, vx, vy, vz], events=hit, rtol=1e-11, atol=1e-8,
                    max_step=0.25)
    te = out.t_events[0][0]
    ye = out.y_events[0][0]
    print(f"{ye[0]:.6f} {ye[1]:.6f} {te + 1.0:.6f}")
