"""The ejected pilot's motion integrated by scipy, for a pilot that starts level with no wind.

Arguments: end of the seat phase, end of the chute phase (s), then the start velocity vx vy vz
(ft/s) and the times to report. Between 0 and the seat's end the rocket pushes along body -z
(straight up while level) with the seat's mass and drag factors; until the chute's end the pilot
falls with the chute's factors; after that under the canopy. Prints one line per time:
"t vx vy vz dx dy dz" (displacement from the start).
"""
import sys

import numpy as np
from scipy.integrate import solve_ivp

MASS = 20.0
SEAT = (0.0200208, 20.556)
CHUTE = (0.2102184, 6.852)
CANOPY = (18.844578, 6.852)
THRUST = 225.4


def phase(t, seat_end, chute_end):
    if t < seat_end:
        return SEAT, True
    if t < chute_end:
        return CHUTE, False
    return CANOPY, False


def rhs(t, state, seat_end, chute_end):
    v = state[3:]
    (k, m_factor), seat = phase(t, seat_end, chute_end)
    force = np.array([0.0, 0.0, m_factor * 32.2])
    if seat:
        force[2] -= m_factor * THRUST
    s = np.linalg.norm(v)
    drag = -v * s * k / 32.177 if s > 0 else np.zeros(3)
    return np.concatenate([v, (force + drag) / MASS])


seat_end, chute_end = float(sys.argv[1]), float(sys.argv[2])
v0 = [float(a) for a in sys.argv[3:6]]
times = [float(a) for a in sys.argv[6:]]
state = np.array([0.0, 0.0, 0.0] + v0)
t = 0.0
for target in times:
    # Integrate each phase on its own so the switches are not smeared.
    for edge in sorted({seat_end, chute_end, target}):
        if edge <= t or edge > target:
            continue
        sol = solve_ivp(rhs, (t, edge), state, args=(seat_end, chute_end), method="LSODA", rtol=1e-9, atol=1e-9,
                        max_step=0.01)
        state = sol.y[:, -1]
        t = edge
    print("%g %.6f %.6f %.6f %.6f %.6f %.6f" % (target, *state[3:], *state[:3]))
