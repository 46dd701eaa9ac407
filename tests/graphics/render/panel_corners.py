# The world points of a panel's four corners, from its three defining corners, the platform's
# position and rotation, as numpy's matrix product gives them.
# Input lines: "c x y z" three times (origin, horizontal corner, vertical corner), "p x y z",
# "r a b c" three times (the rotation's rows), then "q x y" per panel point asked for.
# Output: one line "x y z" per asked point.
import sys

import numpy as np

corners, rows, points, position = [], [], [], None
for line in open(sys.argv[1]):
    kind, *values = line.split()
    values = [float(v) for v in values]
    if kind == "c":
        corners.append(np.array(values))
    elif kind == "p":
        position = np.array(values)
    elif kind == "r":
        rows.append(values)
    elif kind == "q":
        points.append(values)
rotation = np.array(rows)
h, v = corners[1] - corners[0], corners[2] - corners[0]
hh, vh = np.linalg.norm(h) / 2, np.linalg.norm(v) / 2
ha, va = h / np.linalg.norm(h), v / np.linalg.norm(v)
centre = corners[0] + hh * ha + vh * va + position
for x, y in points:
    world = centre + x * hh * (rotation @ ha) - y * vh * (rotation @ va)
    print("%.9f %.9f %.9f" % tuple(world))
