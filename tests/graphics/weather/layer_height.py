#!/usr/bin/env python3
# Reads "xmin xmax ymin ymax A B C D" (the corner heights at (xmin, ymin), (xmax, ymin),
# (xmax, ymax), (xmin, ymax)) and then points "x y", one a line, from the file named; prints the
# height of each point over the cell's two triangles split along (xmin, ymin)-(xmax, ymax).
import sys

import numpy as np
from scipy.interpolate import LinearNDInterpolator

with open(sys.argv[1]) as f:
    lines = [l.split() for l in f if l.strip()]
xmin, xmax, ymin, ymax, a, b, c, d = map(float, lines[0])
points = np.array([[float(x), float(y)] for x, y in lines[1:]])
# Each triangle interpolated on its own, so that the split is the cell's and not Delaunay's choice.
lower = LinearNDInterpolator([(xmin, ymin), (xmax, ymin), (xmax, ymax)], [a, b, c])
upper = LinearNDInterpolator([(xmin, ymin), (xmax, ymax), (xmin, ymax)], [a, c, d])
for x, y in points:
    u = (x - xmin) / (xmax - xmin)
    v = (y - ymin) / (ymax - ymin)
    h = upper(x, y) if u <= v else lower(x, y)
    print("%.6f" % float(np.asarray(h).ravel()[0]))
