#!/usr/bin/env python3
"""Writes a preview scene file (viewer.dat) from its layout, independently of the program.

Little-endian 32-bit floats: the header (origin x, y in km; viewer z; pitch, roll, yaw in degrees;
camera offset x, y, z in feet), the object count, 28-byte objects (type, dx, dy, z, pitch, roll,
yaw), the feature count, 24-byte features (type, detail level, dx, dy, z, yaw).

usage: write_viewer.py OUT OBJECT_COUNT_FIELD OBJECTS FEATURE_COUNT_FIELD FEATURES [CUT]
The count fields are written as given (they may lie); OBJECTS and FEATURES records are present;
CUT, when given, drops that many bytes from the end."""
import struct
import sys


def main(out, object_field, objects, feature_field, features, cut=0):
    data = struct.pack("<9f", 20.5, 58.5, -200.0, -8.0, 0.0, 20.0, -1800.0, -700.0, -300.0)
    data += struct.pack("<f", float(object_field))
    for n in range(int(objects)):
        data += struct.pack("<7f", 101.0, 10.0 * n, 5.0 * n, -206.0, 0.0, 0.0, 0.6)
    data += struct.pack("<f", float(feature_field))
    for n in range(int(features)):
        data += struct.pack("<6f", 311.0, float(n % 5 + 1), 100.0 * n, -50.0 * n, -200.0, 0.3)
    if int(cut) > 0:
        data = data[: -int(cut)]
    open(out, "wb").write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
