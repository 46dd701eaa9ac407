"""Outside checks of the infrared and visual sensors, re-computed with numpy from the rows the
tests write.

  eo_sensor_reference.py sun ROWS          rows: lx,ly,lz,px,py,pz,tx,ty,tz,range,sunFactor
  eo_sensor_reference.py visibility ROWS   rows: L,c,lights,skill,locked64,cover,radius,factor
"""
import sys

import numpy as np

TOLERANCE = 1e-5


def sun(path):
    """(c - c0) / (1 - c0) inside 20 degrees of the light, 0 outside."""
    rows = np.loadtxt(path, delimiter=",", ndmin=2)
    light, p, t, rng, got = rows[:, 0:3], rows[:, 3:6], rows[:, 6:9], rows[:, 9], rows[:, 10]
    u = (t - p) / rng[:, None]
    c = np.sum(light * u, axis=1)
    c0 = np.cos(np.float32(0.3490658))
    expected = np.where(c >= c0, (c - c0) / (1.0 - c0), 0.0)
    return report("sun factor", expected, got, np.count_nonzero(expected > 0))


def visibility(path):
    """(L c + b) f with b = 2 (1 - L) for lights on, f = sqrt(skill + 1) / 1.2 x e x cover x radius
    / 40."""
    rows = np.loadtxt(path, delimiter=",", ndmin=2)
    light, c, lights, skill, locked, cover, radius, got = rows.T
    b = np.where(lights > 0, (1.0 - light) * 2.0, 0.0)
    e = np.where(locked > 0, locked / 64.0, 1.0)
    f = np.sqrt(skill + 1.0) / 1.2 * e * cover * radius / 40.0
    return report("visibility factor", (light * c + b) * f, got, len(rows))


def report(what, expected, got, inside):
    bad = np.abs(expected - got) > TOLERANCE * np.maximum(1.0, np.abs(expected))
    for i in np.nonzero(bad)[0][:10]:
        print(f"{what} row {i}: expected {expected[i]:.7f}, got {got[i]:.7f}")
    print(f"{what}: {len(got)} rows, {inside} non-zero, {np.count_nonzero(bad)} wrong")
    return 1 if bad.any() or inside == 0 else 0


if __name__ == "__main__":
    sys.exit({"sun": sun, "visibility": visibility}[sys.argv[1]](sys.argv[2]))
