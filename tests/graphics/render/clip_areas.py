#!/usr/bin/env python3
"""Checks clipped polygons against shapely.

Usage: clip_areas.py CASES

CASES holds one case a line:

  SCALEX SCALEY SHIFTX SHIFTY N X1 Y1 Z1 ... XN YN ZN M SX1 SY1 ... SXM SYM

a convex polygon of N view-space vertices (X right and Y down already multiplied by the
projection factors, Z forward) and the M screen vertices of what the renderer drew for it (M 0:
nothing). The polygon is cut at Z = 1 here, projected to the screen (X / Z x scale + shift), and
intersected by shapely with the viewport square; its area must equal that of what was drawn within
1e-4 of the viewport's area. Prints "checked N" and "mismatches N".
"""
import sys

from shapely.geometry import Polygon, box


def near_cut(points):
    out = []
    for i, current in enumerate(points):
        previous = points[i - 1]
        if (previous[2] < 1.0) != (current[2] < 1.0):
            t = (1.0 - previous[2]) / (current[2] - previous[2])
            out.append(tuple(p + t * (c - p) for p, c in zip(previous, current)))
        if current[2] >= 1.0:
            out.append(current)
    return out


def area(points):
    if len(points) < 3:
        return 0.0
    polygon = Polygon(points)
    return polygon.area if polygon.is_valid else polygon.buffer(0).area


def main():
    checked = bad = 0
    for line in open(sys.argv[1]):
        values = list(map(float, line.split()))
        if not values:
            continue
        scale_x, scale_y, shift_x, shift_y = values[:4]
        n = int(values[4])
        polygon = [tuple(values[5 + 3 * k:8 + 3 * k]) for k in range(n)]
        rest = values[5 + 3 * n:]
        m = int(rest[0])
        drawn = [tuple(rest[1 + 2 * k:3 + 2 * k]) for k in range(m)]
        front = near_cut(polygon)
        screen = [(x / z * scale_x + shift_x, y / z * scale_y + shift_y) for x, y, z in front]
        view = box(shift_x - scale_x, shift_y - scale_y, shift_x + scale_x, shift_y + scale_y)
        want = Polygon(screen).buffer(0).intersection(view).area if len(screen) >= 3 else 0.0
        got = area(drawn)
        checked += 1
        if abs(want - got) > 1e-4 * view.area:
            bad += 1
            if bad <= 5:
                print("case", checked, "want", want, "got", got, "drawn", drawn)
    print("checked", checked)
    print("mismatches", bad)


main()
