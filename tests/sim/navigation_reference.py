#!/usr/bin/env python3
"""Outside checks of the navigation system.

usage: navigation_reference.py stations FILE
           writes 200 random valid lines of a TACAN stations file to FILE (with comments, blank
           lines, band letters of both cases and 4 to 7 fields) and prints the table a reader must
           make of it: one "campaign-id channel band atc range flag value" line per station,
           ascending by campaign id, the defaults filled in.
       navigation_reference.py ils FILE
           FILE holds one case a line: own x y z, threshold x y, far point x y, elevation, runway
           heading (degrees), then the program's localizer and glide-slope deviations (radians).
           Prints the largest difference of each from deviations worked out here with
           numpy.arctan2 (x north, y east, z down).
"""
import random
import sys

import numpy as np


def stations(path):
    rng = random.Random(20261228)
    ids = rng.sample(range(1, 65536), 200)
    lines, table = [], []
    for campaign_id in ids:
        channel = rng.randint(1, 126)
        band = rng.choice("XxYy")
        atc = rng.randint(-5, 40)
        fields = rng.randint(4, 7)
        rng_range = rng.randint(10, 300)
        flag = rng.randint(0, 3)
        value = round(rng.uniform(100.0, 130.0), 1)
        parts = [str(campaign_id), str(channel), band, str(atc)]
        if fields >= 5:
            parts.append(str(rng_range))
        if fields >= 6:
            parts.append(str(flag))
        if fields >= 7:
            parts.append(f"{value:.1f}")
        if rng.random() < 0.1:
            lines.append("; a comment line")
        if rng.random() < 0.05:
            lines.append("")
        lines.append(" ".join(parts))
        table.append((campaign_id, channel, 0 if band in "Xx" else 1, atc,
                      rng_range if fields >= 5 else 150, flag if fields >= 6 else 1,
                      value if fields >= 7 else 111.1))
    with open(path, "w") as out:
        out.write("# stations of a random theater\n" + "\n".join(lines) + "\n")
    for row in sorted(table):
        print(" ".join(str(v) for v in row))


def ils(path):
    worst_localizer = worst_glide = 0.0
    for line in open(path):
        x, y, z, tx, ty, fx, fy, elevation, heading, localizer, glide = (float(v) for v in line.split())
        bearing = np.arctan2(fy - y, fx - x)
        course = np.radians(heading)
        expected_localizer = np.arctan2(np.sin(bearing - course), np.cos(bearing - course))
        expected_glide = np.radians(3.0) - np.arctan2(abs(elevation - z), np.hypot(tx - x, ty - y))
        worst_localizer = max(worst_localizer, abs(expected_localizer - localizer))
        worst_glide = max(worst_glide, abs(expected_glide - glide))
    print(f"{worst_localizer:.9f} {worst_glide:.9f}")


if sys.argv[1] == "stations":
    stations(sys.argv[2])
else:
    ils(sys.argv[2])
