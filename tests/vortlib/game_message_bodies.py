#!/usr/bin/env python3
"""Builds the bodies of the campaign, tasking, controller, radio and evaluation game messages
with `struct`, field by field from their byte tables, independently of the C++ field lists.

Prints one line per case: "<case> <hex>", the body behind the 12-byte message head. The values
of every case are the ones the C++ test gives the same fields.
"""
import struct


def vu_id(num, creator):
    # Ids in a body are written number first.
    return struct.pack('<II', num, creator)


def zero(n):
    return b'\0' * n


def loadout(base):
    ids = [base + i for i in range(16)]
    counts = [i + 1 for i in range(16)]
    return struct.pack('<16H', *ids) + bytes(counts)


def mission_request():
    return (vu_id(1, 2) + vu_id(3, 4) + vu_id(5, 6) + vu_id(7, 8) +
            struct.pack('<BB', 3, 4) + zero(2) +
            struct.pack('<IhhIHhhhh', 123456, -10, 20, 0x10004, 0x0102, 255, -300, 44, 77) +
            struct.pack('<BBBBBBBBB', 5, 6, 40, 4, 20, 2, 1, 7, 9) +
            bytes([10, 11, 255, 12]) + struct.pack('<bb', -127, 127) + zero(3))


def cases():
    yield 'camp', vu_id(0, 0) + struct.pack('<IHH', 6, 390, 464) + zero(4)
    yield 'unit', vu_id(11, 12) + struct.pack('<Hhhh', 6, 255, -2, 3) + struct.pack('<IIII', 4, 5, 6, 0xFFFFFFFF)
    yield 'objective', vu_id(13, 14) + zero(8) + struct.pack('<Ihhh', 0xFFFFFFFF, 5, -1, 2) + \
        struct.pack('<I', 77) + vu_id(15, 16)
    yield 'assignment', struct.pack('<h', -3) + vu_id(17, 18)
    yield 'team', vu_id(19, 20) + struct.pack('<BIBh', 7, 2, 5, -400) + zero(2)
    text = struct.pack('<Hhh', 1820, -5, 66) + zero(2) + vu_id(21, 22) + vu_id(23, 24) + \
        struct.pack('<hh', 3, -1) + struct.pack('<8h', -7, 1, 2, 3, 4, 5, 6, 1850)
    yield 'event', struct.pack('<IBB', 4, 1, 6) + zero(2) + text
    yield 'dontplan', struct.pack('<HhhI', 1234, 40, -41, 3)
    yield 'latency', struct.pack('<B', 1)
    tasking = vu_id(25, 26) + zero(8) + struct.pack('<BIhhI', 5, 0xFFFFFFF9, -8, 9, 100000)
    yield 'camptasking', tasking
    yield 'airtasking', tasking
    yield 'gndtasking', struct.pack('<Ihh', 1, 30, -31) + vu_id(27, 28) + vu_id(29, 30)
    yield 'navaltasking', vu_id(31, 32) + zero(25)
    yield 'request', struct.pack('<B', 3) + zero(1) + mission_request()
    yield 'plan-waypoints', struct.pack('<BI', 0, 3) + bytes([9, 8, 7])
    yield 'plan-loadout', struct.pack('<BIIB', 1, 5 + 48 * 2, 0xDEADBEEF, 2) + loadout(100) + loadout(200)
    yield 'plan-stores', struct.pack('<BI', 2, 56) + loadout(300) + struct.pack('<II', 5000, 4)
    yield 'wingman', vu_id(33, 34) + struct.pack('<hI', 2, 120) + vu_id(35, 36)
    yield 'aimode', vu_id(0, 0) + struct.pack('<I', 9)
    yield 'divert', struct.pack('<II', 700000, 4) + vu_id(37, 38) + vu_id(39, 40) + \
        struct.pack('<hhBB', 12, -13, 22, 255)
    yield 'awacs', vu_id(41, 42) + struct.pack('<I', 31)
    yield 'fac', vu_id(43, 44) + struct.pack('<I', 17) + vu_id(45, 46) + \
        struct.pack('<5f', 2500.0, 1.0, -0.5, 3.25, 1e6)
    yield 'atc', vu_id(47, 48) + struct.pack('<IH', 5, 21)
    yield 'atccmd', vu_id(49, 50) + struct.pack('<IIh', 18, 2, -3) + zero(8)
    yield 'tanker', vu_id(51, 52) + struct.pack('<If', 11, 2.5) + zero(4) + \
        struct.pack('<12f', *[i * 0.5 - 2 for i in range(12)])
    yield 'voice', vu_id(53, 54)
    yield 'eval-request', struct.pack('<IH', 0, 0)
    yield 'eval-dogfight', struct.pack('<IH', 1, 15) + struct.pack('<HBBhhh', 901, 3, 200, -1, 2, 300) + \
        bytes([1, 2, 3, 4, 5])
    yield 'eval-pilot', struct.pack('<IH', 3, 14) + struct.pack('<HBB', 902, 2, 199) + bytes([21, 41, 31]) + \
        struct.pack('<hhhB', 7, -8, 9, 250)


if __name__ == '__main__':
    for name, body in cases():
        print(name, body.hex())
