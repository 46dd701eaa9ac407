"""The hit direction of a damage message against numpy.

Each input line: the vector to the shooter (3), the body axes as rows (9), then our octant, e and w.
The reference: ax, ay, az are the projections on the body axes, octant = (ax > 0) + 2 (ay > 0) +
4 (az > 0), r2 = max(1, |d|^2), e = sqrt(r2 - ax^2) / r2, w = ax / r2. Prints "ok N" or the lines
that differ.
"""
import sys

import numpy as np

rows = np.loadtxt(sys.argv[1], ndmin=2)
d = rows[:, 0:3]
body = rows[:, 3:12].reshape(-1, 3, 3)
ours = rows[:, 12:15]
proj = np.einsum("nij,nj->ni", body, d)
octant = (proj[:, 0] > 0) + 2 * (proj[:, 1] > 0) + 4 * (proj[:, 2] > 0)
r2 = np.maximum(1.0, np.sum(d * d, axis=1))
e = np.sqrt(np.maximum(0.0, r2 - proj[:, 0] ** 2)) / r2
w = proj[:, 0] / r2
bad = np.nonzero((octant != ours[:, 0]) | ~np.isclose(e, ours[:, 1], rtol=1e-4, atol=1e-9)
                 | ~np.isclose(w, ours[:, 2], rtol=1e-4, atol=1e-9))[0]
if bad.size:
    for i in bad[:10]:
        print("line", i, "ours", ours[i], "reference", octant[i], e[i], w[i])
    sys.exit(1)
print("ok", len(rows))
