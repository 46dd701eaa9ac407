#!/usr/bin/env python3
"""Writes a missile data set in the binary tagged form (.bmd) with struct, field by field.

usage: missile_data_peer.py OUT VARIANT
  full         every part and two keyed values (maxGNormal 35.5, proximityfuserange 800)
  nofuse       the same without proximityfuserange
  shortnormal  the normal-force table one value short
The values are those MissileDataTest.cpp expects: input word i is 1.5 i + 0.25, the three
integers (words 22, 23, 24) are 100 + i.
"""
import struct
import sys

FLOAT_ARRAY, INT, FLOAT = 0x800002, 1, 2


def record(tag, kind, payload):
    return struct.pack("<II", tag, kind) + payload


def floats(tag, values):
    return record(tag, FLOAT_ARRAY, struct.pack("<I", len(values)) + struct.pack("<%df" % len(values), *values))


def input_words():
    out = b""
    for i in range(39):
        out += struct.pack("<i", 100 + i) if i in (22, 23, 24) else struct.pack("<f", 1.5 * i + 0.25)
    return record(20, FLOAT_ARRAY, struct.pack("<I", 39) + out)


def main():
    path, variant = sys.argv[1], sys.argv[2]
    normal = [0.1 * k for k in range(6)]
    if variant == "shortnormal":
        normal = normal[:-1]
    data = input_words()
    data += floats(10, [0.5, 1.0, 2.0])
    data += floats(11, [0.0, 10.0])
    data += floats(13, normal)
    data += floats(12, [0.01 * k for k in range(6)])
    data += floats(40, [0.0, 2.5])
    data += floats(41, [9000.0, 0.0])
    data += floats(30, [0.0, 20000.0])
    data += floats(31, [0.0, 1000.0])
    data += floats(32, [0.0, 0.5])
    data += floats(33, [1000.0 * (k + 1) for k in range(8)])
    data += record(102, FLOAT, struct.pack("<f", 35.5))
    if variant != "nofuse":
        data += record(113, INT, struct.pack("<i", 800))
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
