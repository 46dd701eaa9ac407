#!/usr/bin/env python3
"""Writes a pilot logbook from its byte table, scrambled the way the program stores it.

make_logbook.py LAYOUT CHECK OUT: LAYOUT is 376 (current) or 372 (older); CHECK the value of the
check field (current layout only).  descramble IN OUT undoes a 376-byte file for inspection."""
import struct
import sys

KEY_A = b"Calix-hangar-door-7Q!"
KEY_B = b"wingman.checks.six/at.angels9"
PASSWORD_A = b"Tower.cleared.for.T/O"
PASSWORD_B = b"runway-two-seven-left-hot"
MIXED = bytes(KEY_A[i % 21] ^ KEY_B[i] for i in range(29))


def scramble(mode, data):
    out, chain = bytearray(), mode
    for i, b in enumerate(data):
        if mode == 99:
            b ^= MIXED[i % 29]
        chain = chain ^ b ^ KEY_A[i % 21]
        out.append(chain)
    return bytes(out)


def descramble(mode, data):
    out, chain = bytearray(), mode
    for i, c in enumerate(data):
        p = chain ^ c ^ KEY_A[i % 21]
        if mode == 99:
            p ^= MIXED[i % 29]
        out.append(p)
        chain = c
    return bytes(out)


def text(buf, offset, size, value):
    raw = value.encode()
    buf[offset:offset + size] = raw[:size].ljust(size, b"\0")


def build(layout, check):
    buf = bytearray(layout)
    # Name is 21 bytes of letters with no terminator: the reader must end it within its field.
    text(buf, 0, 21, "Wilhelmina Harrington")
    text(buf, 21, 13, "Raven")
    password = bytearray(b"abc".ljust(10, b"\0"))
    for i in range(10):
        password[i] ^= PASSWORD_A[i % 21] ^ PASSWORD_B[i % 25]
    buf[34:44] = password
    text(buf, 45, 13, "03/14/26")
    text(buf, 58, 13, "Raven")
    struct.pack_into("<ffi", buf, 72, 12.5, 1.25, 3)
    struct.pack_into("<8h", buf, 84, 7, 2, 3, 1, 40, 9, 5, 4)
    if layout == 376:
        struct.pack_into("<h4h", buf, 100, 6, 2, 1, 1, 44)
        struct.pack_into("<2i", buf, 112, 2400, 150)
        struct.pack_into("<11h", buf, 120, 8, 30, 2, 3, 1, 2, 61, 12, 4, 1, 0)
        base = 144
    else:
        struct.pack_into("<4h", buf, 100, 2, 1, 1, 44)
        struct.pack_into("<2i", buf, 108, 2400, 150)
        struct.pack_into("<11h", buf, 116, 8, 30, 2, 3, 1, 2, 61, 12, 4, 1, 0)
        base = 140
    buf[base:base + 6] = bytes([0, 1, 2, 3, 1, 0])
    struct.pack_into("<i", buf, base + 8, 0)
    text(buf, base + 12, 33, "raven_face")
    struct.pack_into("<i", buf, base + 48, 70070)
    text(buf, base + 52, 33, "")
    text(buf, base + 85, 121, "Flies low.")
    text(buf, base + 206, 20, "Black Knights")
    struct.pack_into("<h", buf, base + 226, 4)
    if layout == 376:
        struct.pack_into("<i", buf, 372, check)
        return scramble(99, bytes(buf))
    struct.pack_into("<i", buf, 368, 0x7fffffff)  # not read
    return scramble(88, bytes(buf))


if sys.argv[1] == "descramble":
    with open(sys.argv[2], "rb") as f:
        data = f.read()
    with open(sys.argv[3], "wb") as f:
        f.write(descramble(99, data))
else:
    with open(sys.argv[3], "wb") as f:
        f.write(build(int(sys.argv[1]), int(sys.argv[2])))
