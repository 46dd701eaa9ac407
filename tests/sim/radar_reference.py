"""Outside checks of the radar: the clutter model re-computed with numpy, and the antenna's swept
windows unioned over a scan to show the raster is covered with no strip skipped.

  radar_reference.py clutter ROWS [FLAGS]
                                    rows: px,py,pz,tx,ty,tz,vx,vy,range,ataFrom,strength; FLAGS
                                    the radar's flags: 0, 0x40 notch processing, 0x60 the notch
                                    against clutter only
  radar_reference.py scan ROWS      rows: a header "scan,azScan,elScan,beam,barWidth,bars,vertical,
                                    seekerAz,seekerEl" then "w,left,right,bottom,top" per frame
"""
import sys

import numpy as np

RANGE, BEAM, CLUTTER, PULSE = 100000.0, 1.5 * 0.01745329, 0.5, 15.0
NOTCH_SPEED, NOTCH_PENALTY = 90.0, 0.1
NOTCH, NOTCH_CLUTTER_ONLY = 0x40, 0x20


def height(x, y):
    return 100.0 + 50.0 * np.sin(x / 3000.0) * np.cos(y / 4000.0)


def clutter(path, flags=0):
    """Without notch processing, clutter within one pulse of the target multiplies the strength
    by the clutter factor. With it, a target whose speed across the beam is below the notch speed
    takes the notch penalty: in the clutter only, or everywhere."""
    rows = np.loadtxt(path, delimiter=",", ndmin=2)
    px, py, pz, tx, ty, tz, vx, vy, rng, ata, got = rows.T
    s = RANGE / rng
    notch = flags & NOTCH != 0
    h = np.abs(np.cos(ata) * np.hypot(vx, vy))
    dz = pz - tz
    g = np.arcsin(np.clip(dz / rng, -1.0, 1.0)) - BEAM
    bad = 0
    for i in range(len(rows)):
        expected, margin = s[i], np.inf
        slow = h[i] < NOTCH_SPEED
        if notch:
            margin = abs(h[i] - NOTCH_SPEED) / NOTCH_SPEED
        in_clutter = False
        if g[i] < 0.0:
            t = tz[i] / np.tan(g[i])
            if t == 0.0:
                t = 0.00001
            b = np.arctan2(ty[i] - py[i], tx[i] - px[i])
            g0 = height(tx[i], ty[i])
            g1 = height(tx[i] + t * np.cos(b), ty[i] + t * np.sin(b))
            hh = -tz[i]
            d = -hh / t
            e = d - (g1 - g0) / t
            if e == 0.0:
                e = 0.001
            f = (g0 - hh) / e
            ao = np.sqrt((d * f) ** 2 + f ** 2)
            # A stale range below the height difference has no horizontal part.
            f += np.sqrt(max(0.0, rng[i] ** 2 - dz[i] ** 2))
            margin = min(margin, abs(f - RANGE) / RANGE, abs(PULSE * 983.3192 - ao) / max(ao, 1.0))
            in_clutter = f < RANGE and PULSE * 983.3192 > ao
        if not notch and in_clutter:
            expected *= CLUTTER
        if notch and slow and (in_clutter or flags & NOTCH_CLUTTER_ONLY == 0):
            expected *= NOTCH_PENALTY
        near_edge = abs(g[i]) < 1e-5 or margin < 1e-3
        if abs(got[i] - expected) > 1e-4 * max(1.0, abs(expected)) and not near_edge:
            print(f"row {i}: strength {got[i]}, expected {expected}")
            bad += 1
    print(f"{len(rows)} rows, {bad} differ")
    return 1 if bad else 0


def scan(path):
    status = 0
    lines = [line.strip().split(",") for line in open(path) if line.strip()]
    i = 0
    while i < len(lines):
        head = lines[i]
        az, el, beam, spacing, bars, vertical, saz, sel = map(float, head[1:9])
        windows = []
        i += 1
        while i < len(lines) and lines[i][0] == "w":
            windows.append(list(map(float, lines[i][1:5])))
            i += 1
        w = np.array(windows)
        count = int(abs(bars))
        # The raster: every bar (column) position from the scan's start, widened by the beam.
        if vertical:
            columns = -az + spacing * np.arange(count + 8)
            columns = columns[columns <= az + 1e-6]
            lo_az, hi_az = columns[0] - beam + saz, columns[-1] + beam + saz
            lo_el, hi_el = -el - beam + sel, el + beam + sel
        else:
            levels = el - spacing * np.arange(count)
            lo_az, hi_az = -az - beam + saz, az + beam + saz
            lo_el, hi_el = levels[-1] - beam + sel, levels[0] + beam + sel
        lo_az, hi_az = max(lo_az, -1.0471975 - beam), min(hi_az, 1.0471975 + beam)
        eps = 1e-4
        gx = np.linspace(lo_az + eps, hi_az - eps, 241)
        gy = np.linspace(lo_el + eps, hi_el - eps, 81)
        X, Y = np.meshgrid(gx, gy)
        covered = np.zeros(X.shape, dtype=bool)
        for left, right, bottom, top in w:
            covered |= (X >= left - 1e-6) & (X <= right + 1e-6) & (Y >= bottom - 1e-6) & (Y <= top + 1e-6)
        if not covered.all():
            holes = np.argwhere(~covered)
            y0, x0 = holes[0]
            print(f"{head[0]}: {len(holes)} of {covered.size} points uncovered, first at az {gx[x0]:.5f} el {gy[y0]:.5f}")
            status = 1
    return status


if __name__ == "__main__":
    if sys.argv[1] == "clutter":
        sys.exit(clutter(sys.argv[2], int(sys.argv[3], 0) if len(sys.argv) > 3 else 0))
    sys.exit(scan(sys.argv[2]))
