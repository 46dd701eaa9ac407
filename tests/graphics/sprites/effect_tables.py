#!/usr/bin/env python3
"""The puff cluster tables from a seed, written apart from the program: the classic generator
(state x 214013 + 2531011, bits 16..30) drawn in the same order the tables are built in."""
import sys

import numpy as np

state = int(sys.argv[1]) & 0xFFFFFFFF


def rand():
    global state
    state = (state * 214013 + 2531011) & 0xFFFFFFFF
    return (state >> 16) & 0x7FFF


def r01():
    return np.float32(rand()) / np.float32(32767)


def signed():
    v = r01()
    return -v if rand() % 2 == 0 else v


f = np.float32
rows = [[(signed(), signed(), f(0.3) + f(0.7) * r01()) for _ in range(12)]]
for n in range(1, 8):
    row = []
    for x, y, s in rows[-1]:
        y, s = f(y - f(0.2)), f(s + f(0.1))
        if y < -1:
            y = f(y + f(2))
            s = f(0.3) + f(0.7) * r01()
        row.append((x, y, s))
    rows.append(row)
ten = [(f(0), f(0), f(0.8))] + [(signed(), signed(), f(0.3) + f(0.3) * r01()) for _ in range(9)]
out = []
for row in rows:
    out += ["%.5f %.5f %.5f" % e for e in row]
out += ["%.5f %.5f %.5f" % e for e in ten]
print("\n".join(out))
