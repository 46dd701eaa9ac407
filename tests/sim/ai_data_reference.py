#!/usr/bin/env python3
"""An independent reader and writer of the AI's two data files, written from their description.

usage: ai_data_reference.py write-formations|write-maneuvers|dump-formations|dump-maneuvers PATH

The dumps print one canonical line per record, which the C++ test prints from its own tables:
  formations: "S <index> <id> <az> <el> <range>" per slot, "E <index> <id> <az> <el> <range>"
  maneuvers:  "M <row> <mask>", "C <row> <col> <list>:<elements,...>" per non-empty list, "V <0|1>"
Angles in radians with five decimals, ranges in feet with one.
"""
import sys

DEG = 0.01745329
NM = 6076.2109375


def tokens(text):
    out = []
    for line in text.splitlines():
        for word in line.split():
            if word.startswith(";") or word.startswith("#"):
                break
            out.append(word)
    return out


def number(word, kind):
    try:
        return kind(word)
    except ValueError:
        return kind(0)


def read_formations(path):
    words = iter(tokens(open(path, encoding="latin-1").read()))
    formations = []
    for _ in range(number(next(words), int)):
        count, has_element, ident = number(next(words), int), number(next(words), int), number(next(words), int)
        next(words)
        slots = [tuple(number(next(words), float) for _ in range(3)) for _ in range(count)]
        element = tuple(number(next(words), float) for _ in range(3)) if has_element else slots[0]
        formations.append((ident, slots, element))
    return formations


def dump_formations(path):
    def line(kind, i, ident, p):
        return "%s %d %d %.5f %.5f %.1f" % (kind, i, ident, p[0] * DEG, p[1] * DEG, p[2] * NM)
    for i, (ident, slots, element) in enumerate(read_formations(path)):
        for slot in slots:
            print(line("S", i, ident, slot))
        print(line("E", i, ident, element))


def write_formations(path):
    with open(path, "w") as out:
        out.write("# written by the reference\n3\n")
        out.write("3 1 1 Wedge ; slots then the element\n 45 0 0.5  -45 0 1.0  -90 5 1.5\n 135 0 0.5\n")
        out.write("1 0 2 Trail 180 0 1.0\n")
        out.write("2 1 60 Vic 145 -2 0.3 -145 2 0.3 180 0 0.7\n")


def read_maneuvers(path):
    data = open(path, "rb").read()
    letter, rest = chr(data[0]), data[1:].decode("latin-1")
    if letter != "A":
        return None
    words = tokens(rest)
    at = 0
    masks, cells = [], {}
    for row in range(9):
        masks.append(int(words[at], 16))
        at += 1
        for col in range(9):
            lengths = [((number(words[at + k], int) + 128) % 256) - 128 for k in range(3)]
            at += 3
            lists = []
            for length in lengths:
                lists.append([number(w, int) - 1 for w in words[at:at + length]])
                at += length
            cells[(row, col)] = lists
    version2 = at < len(words) and words[at].upper() == "V2"
    return masks, cells, version2


def dump_maneuvers(path):
    table = read_maneuvers(path)
    if table is None:
        return
    masks, cells, version2 = table
    for row in range(9):
        print("M %d %x" % (row, masks[row]))
        for col in range(9):
            for index, values in enumerate(cells[(row, col)]):
                if values:
                    print("C %d %d %d:%s" % (row, col, index + 1, ",".join(str(v) for v in values)))
    print("V %d" % (1 if version2 else 0))


def write_maneuvers(path):
    rows = []
    for row in range(9):
        entries = []
        for col in range(9):
            if row == 2 and col == 5:
                entries.append("0 1 0  2")
            elif row < 5 and col < 5:
                entries.append("1 2 1  1  3 2  7")
            else:
                entries.append("0 0 0")
        rows.append("%x ; class %d\n  %s" % (row * 3, row, "\n  ".join(entries)))
    with open(path, "w") as out:
        out.write("A\n" + "\n".join(rows) + "\nv2\n")


if __name__ == "__main__":
    command, target = sys.argv[1], sys.argv[2]
    {"write-formations": write_formations, "write-maneuvers": write_maneuvers,
     "dump-formations": dump_formations, "dump-maneuvers": dump_maneuvers}[command](target)
