"""The forward range search of the ground views, recomputed with numpy in single precision.

Reads the reference point "x y" and then one candidate "x y" per line (in the sim's list order);
prints, for each candidate taken as the current object and then for no current object, the index
of the object the search should return (-1 for none).
"""
import sys

import numpy as np

LIMIT = np.float32(911431.625)
BOUND = np.float32(601544.875)


def main():
    rows = [list(map(float, line.split())) for line in sys.stdin if line.strip()]
    p = np.array(rows[0], dtype=np.float32)
    xy = np.array(rows[1:], dtype=np.float32)
    d = ((xy[:, 0] - p[0]) * (xy[:, 0] - p[0]) + (xy[:, 1] - p[1]) * (xy[:, 1] - p[1])).astype(np.float32)
    inside = np.sqrt(d) < LIMIT
    for current in list(range(len(xy))) + [None]:
        d0 = d[current] if current is not None else np.float32(0)
        bound = d0 if current is not None else BOUND
        nearest = nxt = -1
        for i in range(len(xy)):
            if i == current or not inside[i]:
                continue
            if d[i] < bound:
                bound = d[i]
                nearest = i
            if d[i] > d0 and (nxt < 0 or d[i] < d[nxt]):
                nxt = i
        print(nxt if nxt >= 0 else nearest)


if __name__ == "__main__":
    main()
