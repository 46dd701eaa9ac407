#!/usr/bin/env python3
"""A second reader of a theater's terrain, written from the terrain files' byte tables alone.

Theater.map (little-endian): float32 feet per post at 0; int32 level count at 16; 1024 colour
bytes from 28; then per level int32 blocks along y, int32 blocks along x from 1052; then an
optional int32 flags word (bit 0: 9-byte posts). Theater.o0: blocks along x * blocks along y
int32 offsets into Theater.l0, x-major (block (bx, by) at bx * blocks_y + by). Theater.l0:
blocks of 16 x 16 posts, x-major (post (px, py) of a block at px * 16 + py); a post is uint16
texture id (uint32 with 9-byte posts), int16 height in feet (up), colour, heading, elevation.
Coordinates: feet, x north, y east, z negative up.

Height at (x, y): the post (px, py) = floor(x / s), floor(y / s) with s the post spacing,
dx = x - px s, dy = y - py s; when dx >= dy the triangle (p00, p10, p11) with
a = z10 - z00, b = z11 - z10, else (p00, p01, p11) with a = z11 - z01, b = z01 - z00;
z = z00 + a dx / s + b dy / s and the normal (a, b, -s).

  terrain_reference.py heights FOLDER COUNT SEED
      COUNT random points of the map, a line "x y z nx ny nz" each
  terrain_reference.py rays FOLDER FILE
      FILE holds lines "ox oy oz dx dy dz hx hy hz": a ray from o along the unit vector d and
      the hit h found for it. Marches each ray in steps of 1 foot; prints one line per ray that
      crosses the ground before h, or whose h is not on the ground (0.5 feet), then "checked N".
  terrain_reference.py skyline FOLDER FILE RANGE
      FILE holds lines "column ox oy oz dx dy dz", the rays of a column's pixel rows from the top
      down; prints per column "column row distance" for the first row whose ray meets the
      ground within RANGE feet (marched in 25-foot steps), or "column -1 0" when none does.
"""
import struct
import sys

import numpy as np


def read_level0(folder):
    with open(folder + "/Theater.map", "rb") as f:
        header = f.read()
    spacing = struct.unpack_from("<f", header, 0)[0]
    levels = struct.unpack_from("<i", header, 16)[0]
    blocks_y, blocks_x = struct.unpack_from("<ii", header, 1052)
    tail = 1052 + 8 * levels
    flags = struct.unpack_from("<i", header, tail)[0] if len(header) >= tail + 4 else 0
    extended = flags & 1
    post = np.dtype([("id", "<u4" if extended else "<u2"), ("height", "<i2"), ("colour", "u1"),
                     ("heading", "u1"), ("elevation", "u1")])
    offsets = np.fromfile(folder + "/Theater.o0", dtype="<i4")
    assert offsets.size == blocks_x * blocks_y, "Theater.o0 holds %d offsets" % offsets.size
    data = np.fromfile(folder + "/Theater.l0", dtype=np.uint8)
    z = np.zeros((blocks_x * 16, blocks_y * 16))
    for bx in range(blocks_x):
        for by in range(blocks_y):
            start = int(offsets[bx * blocks_y + by])
            block = np.frombuffer(data[start:start + 256 * post.itemsize].tobytes(), dtype=post)
            z[bx * 16:bx * 16 + 16, by * 16:by * 16 + 16] = -block["height"].reshape(16, 16)
    return spacing, z


def ground(spacing, z, x, y):
    """Heights and normals at arrays of points inside the map."""
    px = np.floor(x / spacing).astype(int)
    py = np.floor(y / spacing).astype(int)
    dx = x - px * spacing
    dy = y - py * spacing
    z00 = z[px, py]
    z10 = z[px + 1, py]
    z01 = z[px, py + 1]
    z11 = z[px + 1, py + 1]
    first = dx >= dy
    a = np.where(first, z10 - z00, z11 - z01)
    b = np.where(first, z11 - z10, z01 - z00)
    return z00 + a * dx / spacing + b * dy / spacing, a, b


def heights(folder, count, seed):
    spacing, z = read_level0(folder)
    rng = np.random.default_rng(seed)
    limit_x = (z.shape[0] - 1) * spacing
    limit_y = (z.shape[1] - 1) * spacing
    x = rng.uniform(0.0, limit_x, count).astype(np.float32).astype(np.float64)
    y = rng.uniform(0.0, limit_y, count).astype(np.float32).astype(np.float64)
    h, a, b = ground(spacing, z, x, y)
    for i in range(count):
        print("%.9g %.9g %.6f %.6f %.6f %.6f" % (x[i], y[i], h[i], a[i], b[i], -spacing))


def rays(folder, name):
    spacing, z = read_level0(folder)
    checked = 0
    for line in open(name):
        ox, oy, oz, dx, dy, dz, hx, hy, hz = (float(v) for v in line.split())
        o = np.array([ox, oy, oz])
        d = np.array([dx, dy, dz])
        hit = np.array([hx, hy, hz])
        length = float(np.dot(hit - o, d))
        t = np.arange(0.0, max(length - 1.0, 0.0), 1.0)
        p = o[None, :] + t[:, None] * d[None, :]
        g, _, _ = ground(spacing, z, p[:, 0], p[:, 1])
        # Above the ground is a smaller z; allow half a foot.
        under = np.nonzero(p[:, 2] > g + 0.5)[0]
        if under.size:
            print("ray %s crosses the ground %.1f feet out, before its hit %.1f feet out" %
                  (line.strip(), t[under[0]], length))
        gh, _, _ = ground(spacing, z, np.array([hx]), np.array([hy]))
        if abs(gh[0] - hz) > 0.5:
            print("ray %s: the hit is %.3f feet off the ground" % (line.strip(), hz - gh[0]))
        off = np.linalg.norm(o + length * d - hit)
        if off > 0.5:
            print("ray %s: the hit lies %.3f feet off the ray" % (line.strip(), off))
        checked += 1
    print("checked %d" % checked)


def skyline(folder, name, reach):
    spacing, z = read_level0(folder)
    rows = np.loadtxt(name, ndmin=2)
    limit_x = (z.shape[0] - 2) * spacing
    limit_y = (z.shape[1] - 2) * spacing
    t = np.arange(10.0, reach, 25.0)
    for column in np.unique(rows[:, 0]).astype(int):
        r = rows[rows[:, 0] == column]
        o, d = r[:, 1:4], r[:, 4:7]
        p = o[:, None, :] + t[None, :, None] * d[:, None, :]
        inside = (p[..., 0] >= 0) & (p[..., 0] < limit_x) & (p[..., 1] >= 0) & (p[..., 1] < limit_y)
        g, _, _ = ground(spacing, z, np.clip(p[..., 0], 0, limit_x), np.clip(p[..., 1], 0, limit_y))
        under = inside & (p[..., 2] > g)
        hit = under.any(axis=1)
        if not hit.any():
            print("%d -1 0" % column)
            continue
        row = int(np.argmax(hit))
        print("%d %d %.1f" % (column, row, t[int(np.argmax(under[row]))]))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "heights":
        heights(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif len(sys.argv) == 4 and sys.argv[1] == "rays":
        rays(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "skyline":
        skyline(sys.argv[2], sys.argv[3], float(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
