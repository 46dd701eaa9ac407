"""An outside reader of the shared flight-data block (1920 bytes, little-endian).

Prints one "name value" line per field the aircraft writes: the lamp words at 108, 124 and 128 and
the instrument word at 232 in hex, the nozzle (68), engine gauge (104) and fuel gauges (1888, 1892,
1896) with two decimals, the main power (1916).
"""
import struct
import sys

with open(sys.argv[1], "rb") as f:
    block = f.read()
assert len(block) >= 1920, len(block)
for name, offset in (("word108", 108), ("word124", 124), ("word128", 128), ("word232", 232)):
    print(name, "%08x" % struct.unpack_from("<I", block, offset)[0])
for name, offset in (("nozzle", 68), ("engine", 104), ("fuelA", 1888), ("fuelB", 1892), ("fuelTotal", 1896)):
    print(name, "%.2f" % struct.unpack_from("<f", block, offset)[0])
print("mainPower", struct.unpack_from("<i", block, 1916)[0])
