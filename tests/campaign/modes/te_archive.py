#!/usr/bin/env python3
"""A peer of the campaign archive for the te entry's tests.

write OUT TEXT [fault]: writes OUT as an archive whose entries are "eng.cmp" (a few bytes) and
"eng.te" (the text of the file TEXT), with its directory at the end. A fault damages the
directory: "offset" points it past the file, "count" claims 40 entries, "size" lets the te
entry run past the data, "name" lets a name run past the file, "note" holds no te entry.
read ARCHIVE: prints the te entry of an archive written by the program.
"""
import struct
import sys


def write(out, text_path, fault):
    with open(text_path, "rb") as f:
        te = f.read()
    entries = [("eng.cmp", b"\x01\x02\x03\x04"), ("eng.te", te)]
    if fault == "note":
        entries[1] = ("eng.txt", te)
    data = b""
    directory = []
    for name, body in entries:
        directory.append((name, 4 + len(data), len(body)))
        data += body
    offset = 4 + len(data)
    count = 40 if fault == "count" else len(directory)
    table = struct.pack("<I", count)
    for name, at, size in directory:
        if fault == "size" and name.endswith(".te"):
            size += 1000
        length = 250 if fault == "name" and name.endswith(".te") else len(name)
        table += struct.pack("<B", length) + name.encode() + struct.pack("<II", at, size)
    if fault == "name":
        table = table[: table.rfind(b"eng.te") + 6]
    if fault == "offset":
        offset += 5000
    with open(out, "wb") as f:
        f.write(struct.pack("<I", offset) + data + table)


def read(archive):
    with open(archive, "rb") as f:
        blob = f.read()
    (offset,) = struct.unpack_from("<I", blob, 0)
    (count,) = struct.unpack_from("<I", blob, offset)
    at = offset + 4
    for _ in range(count):
        length = blob[at]
        name = blob[at + 1 : at + 1 + length].decode()
        start, size = struct.unpack_from("<II", blob, at + 1 + length)
        at += 9 + length
        if name.lower().endswith(".te"):
            sys.stdout.write(blob[start : start + size].decode())
            return
    sys.exit("no te entry")


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else "")
    else:
        read(sys.argv[2])
