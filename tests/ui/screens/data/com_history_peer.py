#!/usr/bin/env python3
"""An independent reader and writer of the connection history file (comHistory.dat).

The file: a little-endian 32-bit count, then that many 148-byte records:
  0  8 reserved (zero)        8  4 address (u32)      12 40 address text
 52 40 description           92 20 theater           112 33 password
145  1 flags                146  1 age               147  1 padding (zero)
Texts are zero-terminated and zero after the terminator.

  com_history_peer.py write PATH COUNT JSON   JSON: [[address, text, description, theater, password, flags, age], ...]
  com_history_peer.py read PATH               prints the records as JSON; fails on a malformed file
"""
import json
import struct
import sys

RECORD = struct.Struct("<8sI40s40s20s33sBBB")
assert RECORD.size == 148
TEXTS = (("address text", 2, 40), ("description", 3, 40), ("theater", 4, 20), ("password", 5, 33))


def text_field(value, size):
    raw = value.encode("latin-1")[: size - 1]
    return raw + b"\0" * (size - len(raw))


def write(path, count, records):
    out = struct.pack("<I", count)
    for address, text, description, theater, password, flags, age in records:
        out += RECORD.pack(b"\0" * 8, address, text_field(text, 40), text_field(description, 40),
                           text_field(theater, 20), text_field(password, 33), flags, age, 0)
    with open(path, "wb") as f:
        f.write(out)


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 4:
        sys.exit("shorter than its count")
    (count,) = struct.unpack_from("<I", data)
    if len(data) != 4 + count * RECORD.size:
        sys.exit("%d bytes for %d records" % (len(data), count))
    records = []
    for i in range(count):
        fields = RECORD.unpack_from(data, 4 + i * RECORD.size)
        if fields[0] != b"\0" * 8 or fields[8] != 0:
            sys.exit("record %d: reserved or padding bytes are not zero" % i)
        texts = []
        for name, index, size in TEXTS:
            raw = fields[index]
            end = raw.find(b"\0")
            if end < 0 or raw[end:] != b"\0" * (size - end):
                sys.exit("record %d: %s not zero after its terminator" % (i, name))
            texts.append(raw[:end].decode("latin-1"))
        records.append([fields[1]] + texts + [fields[6], fields[7]])
    print(json.dumps(records))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]), json.loads(sys.argv[4]))
    else:
        read(sys.argv[2])
