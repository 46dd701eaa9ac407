#!/usr/bin/env python3
"""Independent transcription of the ground formation: the slot tree, the seven formations' offset
tables and spreads, the 15-bit generator, the initial placement and the follower points.

Reads lines of cases and prints, per case, the expected x and y:
  place F SLOT SEED X Y H      initial placement of SLOT from (X, Y) with heading H after Srand(SEED)
  follow F SEED X Y H          the 47 follower points (slots 1..47 in order) under a leader at
                               (X, Y) heading H after Srand(SEED); prints 47 lines
"""
import sys

import numpy as np

COMPANY = np.array([
    [(0, 0), (-1000, -1000), (1000, -1000), (0, -2000)],
    [(0, 0), (0, -1000), (0, -2000), (0, -3000)],
    [(0, 0), (-1000, -1000), (1000, -1000), (2000, -2000)],
    [(0, 0), (-500, -1000), (500, -1000), (0, -2000)],
    [(0, 0), (-1000, -1000), (1000, -1000), (2000, -2000)],
    [(0, 0), (1000, -1000), (2000, -500), (0, -2000)],
    [(0, 0), (-1000, 0), (1000, 0), (2000, 0)],
], dtype=float)
PLATOON = np.array([
    [(0, 0), (-300, -300), (300, -300), (0, -600)],
    [(0, 0), (0, -250), (0, -500), (0, -750)],
    [(0, 0), (-250, -250), (250, -250), (500, -500)],
    [(0, 0), (-125, -250), (125, -250), (0, -500)],
    [(0, 0), (-250, -250), (250, -250), (500, -500)],
    [(0, 0), (250, -250), (500, -500), (0, -500)],
    [(0, 0), (-250, 0), (250, 0), (500, 0)],
], dtype=float)
VEHICLE = np.array([
    [(0, 0), (-100, -100), (100, -100)],
    [(0, 0), (0, -50), (0, -100)],
    [(0, 0), (-50, -50), (50, -50)],
    [(0, 0), (-50, -50), (0, -100)],
    [(0, 0), (-50, -50), (50, -50)],
    [(0, 0), (50, -50), (100, -100)],
    [(0, 0), (50, 0), (-50, 0)],
], dtype=float)
SPREAD = np.array([(25, 25), (7.5, 5), (12.5, 12.5), (12.5, 12.5), (12.5, 12.5), (12.5, 12.5), (5, 50)])


def slot_table():
    """(parent, mode, index) for the 48 slots: three companies of three platoons of three."""
    rows = [(-1, 15, 0)]
    rows += [(0, 8, 1), (0, 8, 2)]
    for p, i in ((3, 1), (6, 2), (9, 3)):
        rows += [(0, 12, i), (p, 8, 1), (p, 8, 2)]
    for c, ci in ((12, 1), (24, 2), (36, 3)):
        rows += [(0, 14, ci), (c, 8, 1), (c, 8, 2)]
        for k in range(3):
            p = c + 3 + 3 * k
            rows += [(c, 12, k + 1), (p, 8, 1), (p, 8, 2)]
    assert len(rows) == 48
    return rows


SLOTS = slot_table()


class Lcg:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def rand(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def spread(rng, s):
    n = int(np.floor(s + 0.5))
    return float(rng.rand() % n - n // 2) if n > 0 else 0.0


def rotate(pair, h):
    a, b = pair
    return np.array([2.5 * (a * np.sin(h) + b * np.cos(h)), 2.5 * (b * np.sin(h) - a * np.cos(h))])


def place(f, slot, rng, x, y, h):
    point = np.array([x, y])
    s = slot
    while s > 0:
        parent, mode, index = SLOTS[s]
        if mode == 8:
            pair = VEHICLE[f][index].copy()
            pair[0] += spread(rng, SPREAD[f][0])
            pair[1] += spread(rng, SPREAD[f][1])
            point += rotate(pair, h)
        elif mode == 12:
            point += rotate(PLATOON[f][index], h)
        elif mode == 14:
            point += rotate(COMPANY[f][index], h)
        s = parent
    return point


def follow(f, rng, x, y, h):
    company, platoon, vehicle = [0] * 48, [0] * 48, [0] * 48
    points = [np.array([x, y])]
    for s in range(1, 48):
        parent, mode, index = SLOTS[s]
        company[s], platoon[s], vehicle[s] = company[parent], platoon[parent], vehicle[parent]
        if mode == 14:
            company[s] = index
        elif mode == 12:
            platoon[s] = index
        else:
            vehicle[s] = index
        c = COMPANY[f][company[s]].copy()
        if mode == 8:
            c[0] += spread(rng, SPREAD[f][0])
            c[1] += spread(rng, SPREAD[f][0])
        point = points[parent] + rotate(c, h)
        if mode != 14:
            point = point + rotate(PLATOON[f][platoon[s]], h)
        if mode == 8:
            point = point + rotate(VEHICLE[f][vehicle[s]], h)
        points.append(point)
    return points[1:]


def main():
    with open(sys.argv[1]) as cases:
        for line in cases:
            words = line.split()
            if words[0] == 'place':
                f, slot, seed = int(words[1]), int(words[2]), int(words[3])
                x, y, h = map(float, words[4:7])
                p = place(f, slot, Lcg(seed), x, y, h)
                print(f'{p[0]:.6f} {p[1]:.6f}')
            else:
                f, seed = int(words[1]), int(words[2])
                x, y, h = map(float, words[3:6])
                for p in follow(f, Lcg(seed), x, y, h):
                    print(f'{p[0]:.6f} {p[1]:.6f}')


if __name__ == '__main__':
    main()
