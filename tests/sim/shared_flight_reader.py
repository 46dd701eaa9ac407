"""An outside program on the two shared flight-data areas, as a cockpit panel or a head tracker
would be: maps /dev/shm/VortanSharedMemoryArea (1920 bytes) and
/dev/shm/VortanIntellivibeSharedMemoryArea (52 bytes) with mmap and decodes every field of both
tables with struct, printing "name value" lines (arrays as name[i]).

  shared_flight_reader.py read            decode both areas
  shared_flight_reader.py write NAME V    write a float head field (V may be "nan") and decode
"""
import mmap
import os
import struct
import sys

FLIGHT = [
    ("x", "f", 0), ("y", "f", 4), ("z", "f", 8), ("xDot", "f", 12), ("yDot", "f", 16), ("zDot", "f", 20),
    ("alpha", "f", 24), ("beta", "f", 28), ("gamma", "f", 32), ("pitch", "f", 36), ("roll", "f", 40),
    ("yaw", "f", 44), ("mach", "f", 48), ("kias", "f", 52), ("vt", "f", 56), ("gs", "f", 60),
    ("windOffset", "f", 64), ("nozzle", "f", 68), ("fuel1", "f", 72), ("fuel2", "f", 76), ("fuelFlow", "f", 80),
    ("rpm", "f", 84), ("engineTemp", "f", 88), ("gearPos", "f", 92), ("brake", "f", 96),
    ("airframeValue", "f", 100), ("oilGauge", "f", 104), ("lightBits", "I", 108), ("headPitch", "f", 112),
    ("headRoll", "f", 116), ("headYaw", "f", 120), ("lightBits2", "I", 124), ("lightBits3", "I", 128),
    ("chaffCount", "f", 132), ("flareCount", "f", 136), ("gearDof1", "f", 140), ("gearDof2", "f", 144),
    ("gearDof3", "f", 148), ("adiHorz", "f", 152), ("adiVert", "f", 156), ("hsiState0", "i", 160),
    ("hsiState1", "i", 164), ("hsiState2", "i", 168),
] + [("hsiValues[%d]" % i, "f", 172 + 4 * i) for i in range(12)] + [
    ("trim1", "f", 220), ("trim2", "f", 224), ("trimYaw", "f", 228), ("hsiBits", "I", 232),
    ("tacanChannel0", "i", 756), ("tacanChannel1", "i", 760), ("rwrCount", "i", 764),
] + [("%s[%d]" % (name, i), kind, base + 4 * i)
     for name, kind, base in (("rwrSymbol", "i", 768), ("rwrBearing", "f", 928), ("rwrFlag1", "i", 1088),
                              ("rwrFlag2", "i", 1248), ("rwrFlag5", "i", 1408), ("rwrLethality", "f", 1568),
                              ("rwrFlag4", "i", 1728))
     for i in range(40)] + [
    ("fuelA", "f", 1888), ("fuelB", "f", 1892), ("fuelTotal", "f", 1896), ("versionNum", "i", 1900),
    ("headX", "f", 1904), ("headY", "f", 1908), ("headZ", "f", 1912), ("engineState", "i", 1916),
]
TEXTS = [("dedLines", 236), ("dedInvert", 366), ("pflLines", 496), ("pflInvert", 626)]
TACTILE = [
    ("missileLaunches", "B", 0), ("otherLaunches", "B", 1), ("storesReleased", "B", 2), ("flaresReleased", "B", 3),
    ("chaffReleased", "B", 4), ("gunRounds", "B", 5), ("hitCount", "i", 8), ("flagBit6", "B", 12),
    ("endFlight", "B", 13), ("ejecting", "B", 14), ("entering", "B", 15), ("paused", "B", 16),
    ("notFrozen", "B", 17), ("onGround", "B", 18), ("viewFlag", "B", 19), ("inMenus", "B", 20), ("tgs", "f", 24),
    ("camX", "f", 28), ("camY", "f", 32), ("camZ", "f", 36), ("damageKind", "i", 40), ("damageStrength", "f", 44),
    ("damageSource", "i", 48),
]


def open_area(name, size):
    fd = os.open("/dev/shm/" + name, os.O_RDWR)
    try:
        assert os.fstat(fd).st_size == size, os.fstat(fd).st_size
        return mmap.mmap(fd, size, mmap.MAP_SHARED, mmap.PROT_READ | mmap.PROT_WRITE)
    finally:
        os.close(fd)


def main():
    flight = open_area(os.environ.get("SHARED_AREA", "VortanSharedMemoryArea"), 1920)
    tactile = open_area(os.environ.get("TACTILE_AREA", "VortanIntellivibeSharedMemoryArea"), 52)
    if sys.argv[1] == "write":
        offset = {name: off for name, _, off in FLIGHT}[sys.argv[2]]
        struct.pack_into("<f", flight, offset, float(sys.argv[3]))
    for name, kind, offset in FLIGHT:
        value = struct.unpack_from("<" + kind, flight, offset)[0]
        print(name, ("%.6g" % value) if kind == "f" else value)
    for name, offset in TEXTS:
        for row in range(5):
            cells = flight[offset + 26 * row: offset + 26 * (row + 1)]
            print("%s[%d]" % (name, row), cells.hex())
    for name, kind, offset in TACTILE:
        value = struct.unpack_from("<" + kind, tactile, offset)[0]
        print(name, ("%.6g" % value) if kind == "f" else value)


main()
