"""An outside check of the bomb's fall, frame by frame.

FILE: the first line holds the frame time, the drag factor and the release time (s); then one
line per frame: the time (s) at which the frame ran, then x, y, z, vx, vy, vz after it. From each
frame's state numpy steps the rule once (position += velocity dt; after the first second each
horizontal component loses 140 drag dt |v| / sqrt(vx^2 + vy^2 + 0.1), stopping at 0, and gravity
is 20.915 ft/s^2 for a drag factor of 1 or more, else 32.177) and compares the next frame's state
within 1e-3 ft (and ft/s). Prints "ok" and the largest difference.
"""
import sys

import numpy as np


def main(path):
    rows = np.loadtxt(path, dtype=np.float64)
    dt, drag, released = rows[0, 0], rows[0, 1], rows[0, 2]
    frames = rows[1:]
    worst = 0.0
    for before, after in zip(frames[:-1], frames[1:]):
        p, v = before[1:4].copy(), before[4:7].copy()
        p += v * dt
        g = 32.177
        if after[0] - released >= 1.0 - 1e-9:
            d = 140.0 * drag * dt
            if drag >= 1.0:
                g = 20.915
            h = np.sqrt(v[0] ** 2 + v[1] ** 2 + 0.1)
            for i in (0, 1):
                cut = d * abs(v[i]) / h
                v[i] = 0.0 if abs(v[i]) < cut else v[i] - np.copysign(cut, v[i])
        v[2] += g * dt
        worst = max(worst, np.abs(p - after[1:4]).max(), np.abs(v - after[4:7]).max())
    if worst > 1e-3:
        print("mismatch", worst)
        return 1
    print("ok", worst)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
