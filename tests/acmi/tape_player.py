#!/usr/bin/env python3
"""An independent tape player: reads a tape (.vhs) and gives every entity's interpolated state at
given play times, from the player's rules alone (cursor, angle rule, speed, turn rate and radius),
in 32-bit floats where the player keeps 32-bit floats.

  tape_player.py interp TAPE TIMES   TIMES: lines "entity time"; prints per line
                                     "exists x y z yaw pitch roll speed turnRate turnRadius"
"""
import math
import struct
import sys

import numpy as np

F = np.float32
PI = F(3.1415923)
TWO_PI = F(6.2831845)


def read_tape(data):
    (magic, version) = struct.unpack_from("<HH", data, 0)
    if magic != 0x5045 or version != 3:
        sys.exit("not a tape")
    n_ent = struct.unpack_from("<i", data, 8)[0]
    off_ent = struct.unpack_from("<i", data, 16)[0]
    chains = []
    for i in range(n_ent):
        first = struct.unpack_from("<i", data, off_ent + 36 * i + 28)[0]
        chain = []
        at = first
        while at:
            (time, kind, x, y, z, pitch, roll, yaw, radar) = struct.unpack_from("<fB6fi", data, at)
            (nxt,) = struct.unpack_from("<i", data, at + 49)
            chain.append(dict(time=F(time), x=F(x), y=F(y), z=F(z), yaw=F(yaw), pitch=F(pitch), roll=F(roll)))
            at = nxt
        chains.append(chain)
    return chains


def angle(a, b, f):
    diff = F(b - a)
    if abs(diff) > PI:
        diff = F((F(b - TWO_PI) if diff >= 0 else F(b + TWO_PI)) - a)
    return F(a + F(f * diff))


def interpolate(chain, now):
    now = F(now)
    # The cursor: the last record at or before now, or the first when now is before them all.
    k = 0
    for i, r in enumerate(chain):
        if r["time"] <= now:
            k = i
    q = chain[k]
    values = [q["x"], q["y"], q["z"], q["yaw"], q["pitch"], q["roll"], F(0), F(0), F(0)]
    if q["time"] > now or k + 1 >= len(chain):
        return 0, values
    r = chain[k + 1]
    span = F(r["time"] - q["time"])
    if span <= 0:
        return 1, [r["x"], r["y"], r["z"], r["yaw"], r["pitch"], r["roll"], F(0), F(0), F(0)]
    f = F(F(now - q["time"]) / span)
    pos = [F(q[c] + F(f * F(r[c] - q[c]))) for c in "xyz"]
    att = [angle(q[c], r[c], f) for c in ("yaw", "pitch", "roll")]
    d = [float(F(r[c] - q[c])) for c in "xyz"]
    speed = F(math.sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) / float(span))
    rate = F(0)
    radius = F(0)
    if k > 0:
        p = chain[k - 1]
        u = d
        w = [float(F(q[c] - p[c])) for c in "xyz"]
        uu = sum(v * v for v in u)
        ww = sum(v * v for v in w)
        a = 0.0
        if uu != 0 and ww != 0:
            a = math.acos(max(-1.0, min(1.0, sum(x * y for x, y in zip(u, w)) / math.sqrt(uu * ww))))
        rate = F(float(F(F(57.29578) / span)) * a)
        if rate != 0:
            radius = F(F(F(F(360) / rate) * speed) / F(6.2831855))
    return 1, pos + att + [speed, rate, radius]


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "interp":
        sys.exit(__doc__)
    chains = read_tape(open(sys.argv[2], "rb").read())
    out = []
    for line in open(sys.argv[3]):
        if not line.strip():
            continue
        (entity, time) = line.split()
        exists, values = interpolate(chains[int(entity)], float(time))
        out.append("%d %s" % (exists, " ".join("%.17g" % float(v) for v in values)))
    print("\n".join(out))


if __name__ == "__main__":
    main()
