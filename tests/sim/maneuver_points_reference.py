#!/usr/bin/env python3
"""The points of the pincer (and offset) and flex orders, written down from their formulas.

Reads lines on standard input:
  pince H X Y POSITION OFFSET A1 B1 A2 B2   heading (radians), aircraft x, y (feet), flight
                                            position, 1 for the offset order, the distances (nm)
  flex H X Y POSITION VEHICLES
and prints the points' x and y, one point per line.
"""
import math
import sys

N = 6076.211


def pince(h, x, y, position, offset, a1, b1, a2, b2):
    s = -1.0 if offset or position % 2 == 0 else 1.0
    points = []
    for a, b in ((a1, b1), (a2, b2)):
        points.append((x + N * (a * math.cos(h) - s * b * math.sin(h)),
                       y + N * (a * math.sin(h) + s * b * math.cos(h))))
    return points


def flex(h, x, y, position, vehicles):
    f_y, f_x = math.sin(h), math.cos(h)
    g_x, g_y = math.cos(h + math.pi / 2), math.sin(h + math.pi / 2)
    if position > 1 or (position == 1 and vehicles < 3):
        f_x, f_y = -f_x, -f_y
    return [(x + N * g_x, y + N * f_y),
            (x - 2 * N * g_x, y - 2 * N * g_y),
            (x - 2.1 * N * g_x, y - 2.1 * N * g_y)]


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        values = [float(w) for w in words[1:]]
        if words[0] == 'pince':
            h, x, y, position, offset, a1, b1, a2, b2 = values
            points = pince(h, x, y, int(position), int(offset), a1, b1, a2, b2)
        else:
            h, x, y, position, vehicles = values
            points = flex(h, x, y, int(position), int(vehicles))
        for px, py in points:
            print('%.6f %.6f' % (px, py))


if __name__ == '__main__':
    main()
