#!/usr/bin/env python3
"""Reads the ATC requests an AI pilot sent, as they went onto the wire, and checks each against
the request record built here field by field: the message type 46, the length byte, the 12-byte
message head naming the airbase, then the aircraft's id (number first), the request code (u32)
and the status (u16, sent only with the status-report code 5).

Input lines: "<status> <aircraft num> <aircraft creator> <airbase num> <airbase creator> <hex>".
A status without a request code must arrive as an empty hex field ("-"). Prints "ok <count>", or
the first mismatch and exits 1.
"""
import struct
import sys

# The request each ATC status asks for (the program's table, restated).
CODES = {3: 0, 4: 1, 7: 2, 26: 3, 22: 4, 5: 10, 35: 8, 37: 9}
STATUS_REPORT = 5


def expected_code(status):
    if status in CODES:
        return CODES[status]
    if status in (15, 36) or status > 37:
        return None
    return STATUS_REPORT


def main(path):
    count = 0
    for line in open(path):
        words = line.split()
        status = int(words[0])
        aircraft = (int(words[1]), int(words[2]))
        airbase = (int(words[3]), int(words[4]))
        wire = bytes.fromhex(words[5]) if words[5] != '-' else b''
        code = expected_code(status)
        if code is None:
            if wire:
                print('status %d has no request but sent %s' % (status, wire.hex()))
                return 1
            continue
        body = struct.pack('<II', *aircraft) + struct.pack('<IH', code, status if code == STATUS_REPORT else 0)
        if len(wire) < 2 or wire[0] != 46 or wire[1] != len(wire) - 2 or len(wire) != 2 + 12 + len(body):
            print('status %d: not a 46 record of its size: %s' % (status, wire.hex()))
            return 1
        head_id = struct.unpack('<II', wire[2:10])
        if sorted(head_id) != sorted(airbase):
            print('status %d: the head names %s, not the airbase %s' % (status, head_id, airbase))
            return 1
        if wire[14:] != body:
            print('status %d: body %s, expected %s' % (status, wire[14:].hex(), body.hex()))
            return 1
        count += 1
    print('ok %d' % count)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
