#!/usr/bin/python3
"""Decodes the 69-byte data block of a missile's end message, as another machine would (ids
are number first, then creator).

Usage: missile_end_peer.py HEX
Prints one "name value" line a field, in the block's order.
"""
import struct
import sys

FIELDS = ("target_num target_creator target_camp zero target_slot target_type target_country "
          "shooter_num shooter_creator shooter_camp shooter_slot reserved shooter_type shooter_country "
          "reason missile_num missile_creator x y z dx dy dz ground_type missile_type").split()
FORMAT = "<IIhBBHBIIhBBHBiIIffffffBH"


def main():
    block = bytes.fromhex(sys.argv[1])
    if struct.calcsize(FORMAT) != 69 or len(block) != 69:
        print("size %d, block %d" % (struct.calcsize(FORMAT), len(block)))
        return 1
    for name, value in zip(FIELDS, struct.unpack(FORMAT, block)):
        print(name, ("%.3f" % value) if isinstance(value, float) else value)
    return 0


if __name__ == "__main__":
    sys.exit(main())
