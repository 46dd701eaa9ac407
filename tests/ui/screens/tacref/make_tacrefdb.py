#!/usr/bin/env python3
"""Writes tacrefdb.bin fixtures from the file's layout alone (little-endian, signed 16-bit lengths).

usage: make_tacrefdb.py FOLDER
    writes into FOLDER:
      two.bin           two entries with statistics, a description and variants
      second_type3.bin  an entry, then a record of type 3 holding another entry
      no_variants.bin   an entry with statistics and a description only, then one whose section
                        list meets a section of type 1 before its variants
      zero_paragraph.bin an entry whose description holds a paragraph, one of length 0, another
      negative.bin      an entry whose group, line and paragraph lengths are negative or run
                        past their blocks, then a record of negative length
      overrun.bin       an entry whose record length runs past the end of the file
      short.bin         40 bytes: less than one whole entry
"""
import os
import struct
import sys


def text(value, size):
    data = value.encode("latin-1")[: size - 1]
    return data + b"\0" * (size - len(data))


def head(category, sub, index, name, picture, distance=0, height=0, xoff=0, attached=0):
    return struct.pack("<iiihhhhh", category, sub, index, 0, distance, height, xoff, attached) + text(name, 32) + text(picture, 32)


def section(kind, data, length=None):
    return struct.pack("<hh", kind, len(data) if length is None else length) + data


def record(kind, payload, length=None):
    return struct.pack("<hh", kind, len(payload) if length is None else length) + payload


def line(value, length=None):
    data = value.encode() + b"\0"
    return b"\0" * 12 + struct.pack("<h", len(data) if length is None else length) + data


def group(title, lines, length=None, lines_length=None):
    body = b"".join(lines)
    inner = text(title, 42) + struct.pack("<h", len(body) if lines_length is None else lines_length) + body
    return struct.pack("<hh", 0, len(inner) if length is None else length) + inner


def paragraph(value, length=None):
    data = value.encode() + b"\0"
    return struct.pack("<h", len(data) if length is None else length) + data


def variant(name, state, sound):
    return struct.pack("<hhii", 7, state, 9, sound) + text(name, 32)


def entry(category, sub, index, name, picture, sections):
    return record(1, head(category, sub, index, name, picture) + b"".join(sections))


def standard(index, name, sub=10001):
    return entry(8200, sub, index, name, name.lower(), [
        section(2, group("Performance", [line("Speed: Mach 2"), line("Ceiling: 50000 ft")]) + group("Size", [line("Span: 33 ft")])),
        section(4, paragraph("First paragraph.") + paragraph("Second paragraph.")),
        section(5, variant("Block 40", 1, 12) + variant("Block 50", 0, -1)),
    ])


def main(folder):
    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    write("two.bin", standard(17, "Alpha") + standard(20, "Bravo", 10003))
    write("second_type3.bin", standard(17, "Alpha") + record(3, standard(20, "Bravo")[4:]))
    write("no_variants.bin",
          entry(8300, 10003, 20, "Tank", "tank", [section(2, b""), section(4, paragraph("Armour."))]) +
          entry(8300, 10003, 21, "Gun", "gun", [section(2, b""), section(1, b""), section(5, variant("Hidden", 1, 3))]))
    write("zero_paragraph.bin", entry(8400, 10004, 15, "Missile", "missile", [
        section(2, b""), section(4, paragraph("Kept.") + paragraph("", 0) + paragraph("Never shown."))]))
    bad_groups = (group("Negative lines", [line("x", -3)]) + group("Long line", [line("y", 400)]) +
                  group("Lines past the group", [line("z")], lines_length=300) + group("Negative group", [], length=-8))
    write("negative.bin", entry(8200, 10001, 17, "Bad", "../../etc/passwd", [
        section(2, bad_groups), section(4, paragraph("Good.") + paragraph("bad", -5) + paragraph("never"))]) +
        record(1, b"\0" * 100, -20) + standard(20, "After"))
    overrun = standard(17, "Long")
    write("overrun.bin", record(1, overrun[4:], len(overrun) + 50))
    write("short.bin", b"\x01\x00\x56\x00" + b"\0" * 36)


if __name__ == "__main__":
    main(sys.argv[1])
