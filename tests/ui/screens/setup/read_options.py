#!/usr/bin/env python3
"""An independent reader of a pilot's options file: prints the set-up fields as name=value lines.

Layout (little-endian): 36 recording size MB (int32), 48 simulation flags (uint32), 52 flight model,
56 weapon effects, 60 avionics, 64 simulation level, 68 landing and taxi, 72 padlock (int32 each),
116 + 4n the ten volumes (int32), 156 realism (float32); the graphics fields at 0-44, the switch
bytes 212-217, 220, 392, 432 and the cockpit name (32 characters) at 400. The file holds 456 bytes or more (later
versions append fields)."""
import struct
import sys

FIELDS = [("recording", 36, "<i"), ("simflags", 48, "<I"), ("flightmodel", 52, "<i"), ("weapons", 56, "<i"),
          ("avionics", 60, "<i"), ("simulation", 64, "<i"), ("landing", 68, "<i"), ("padlock", 72, "<i"),
          ("realism", 156, "<f"),
          # The graphics page's fields.
          ("generalflags", 0, "<i"), ("texturelevel", 4, "<i"), ("viewdistance", 8, "<f"), ("bias", 12, "<i"),
          ("objectflags", 16, "<i"), ("objectdetail", 20, "<f"), ("objectscale", 24, "<f"),
          ("featurepercent", 28, "<i"), ("featuredetail", 32, "<i"), ("sfxlevel", 40, "<f"), ("bubble", 44, "<f"),
          ("switch212", 212, "<B"), ("switch213", 213, "<B"), ("switch215", 215, "<B"), ("switch216", 216, "<B"),
          ("windowed", 217, "<B"), ("texturechoice", 220, "<i"), ("rendertexture", 392, "<i"),
          ("renderswitch", 432, "<i")]


def main(path):
    data = open(path, "rb").read()
    if len(data) < 456:
        print("short file: %d bytes" % len(data))
        return 1
    print("size=%d" % len(data))
    for name, offset, form in FIELDS:
        (value,) = struct.unpack_from(form, data, offset)
        print("%s=%s" % (name, ("%.4f" % value) if form == "<f" else value))
    print("cockpit=%s" % data[400:432].split(b"\0")[0].decode("latin-1"))
    for n in range(10):
        (value,) = struct.unpack_from("<i", data, 116 + 4 * n)
        print("volume%d=%d" % (n, value))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
