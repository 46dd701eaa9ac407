"""Outside checks of the gun's tracer flight and dispersion.

tracer FILE: FILE holds the frame time, gravity, the bullet's start (muzzle position) and launch
velocity on its first line, then one line per frame after the shot with the bullet's position.
The closed form of the stepped flight (half a frame at once, then whole frames with gravity added
after each move) must match every frame within 1e-3 ft; prints "ok" and the largest error.

dispersion FILE BOUND: FILE holds one "angle azimuth" pair per line. The azimuths (whole degrees
0..359) must pass a chi-square test of uniformity (p > 0.01) and every angle must lie in
[0, BOUND]; prints "ok" and p.
"""
import sys

import numpy as np
from scipy import stats


def tracer(path):
    with open(path) as f:
        lines = [np.array(line.split(), dtype=np.float64) for line in f if line.strip()]
    dt, g = lines[0][0], lines[0][1]
    start, v0 = lines[0][2:5], lines[0][5:8]
    frames = np.array(lines[1:])
    k = np.arange(1, len(frames) + 1, dtype=np.float64)
    first = start + 0.5 * dt * v0
    expected = first[None, :] + np.outer(k, v0) * dt
    expected[:, 2] += g * dt * dt * k * (k - 1) / 2.0
    err = np.abs(expected - frames).max()
    if err > 1e-3:
        print("mismatch", err)
        return 1
    print("ok", err)
    return 0


def dispersion(path, bound):
    rows = np.loadtxt(path, dtype=np.float64)
    angle, azimuth = rows[:, 0], rows[:, 1].astype(int)
    if angle.min() < 0.0 or angle.max() > bound * (1 + 1e-6):
        print("angle out of bound", angle.min(), angle.max())
        return 1
    counts = np.bincount(azimuth, minlength=360)
    if len(counts) != 360:
        print("azimuth out of range")
        return 1
    p = stats.chisquare(counts).pvalue
    if p <= 0.01:
        print("not uniform", p)
        return 1
    print("ok", p)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "tracer":
        sys.exit(tracer(sys.argv[2]))
    sys.exit(dispersion(sys.argv[2], float(sys.argv[3])))
