#!/usr/bin/env python3
"""Reads a trail.dat as the trail library must, without sharing its code: one kind for every line
of at most 259 characters that is not a comment ("#", ";"), not empty, and holds the 18 items
(an integer, 15 numbers, an integer, a name). Prints each kind's 15 numbers, its flare texture
and its texture number (-1 for a name that is none of the six), one kind a line.

usage: trail_reference.py TRAIL_DAT
"""
import sys

NAMES = ["MissileTrailTexture", "FireTrailTexture", "SmokeTrailTexture", "GunTrailTexture",
         "TrailTexture1", "TrailTexture2"]


def kind_of(line):
    if len(line) > 259 or not line or line[0] in "#;\r\n":
        return None
    items = line.split()
    if len(items) < 18:
        return None
    try:
        int(items[0])
        numbers = [float(x) for x in items[1:16]]
        flare = int(items[16])
    except ValueError:
        return None
    name = items[17][:63]
    return numbers, flare, NAMES.index(name) if name in NAMES else -1


def main():
    with open(sys.argv[1], "rb") as f:
        text = f.read().decode("latin-1")
    for line in text.split("\n"):
        kind = kind_of(line)
        if kind is None:
            continue
        numbers, flare, texture = kind
        print(" ".join(repr(x) for x in numbers), flare, texture)


if __name__ == "__main__":
    main()
