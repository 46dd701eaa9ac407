#!/usr/bin/env python3
"""A second reader and writer of the cockpit data file, written from its byte tables with struct.

  cockpit_file_peer.py write OUT          writes a file with records of every kind 1..20
  cockpit_file_peer.py check IN           decodes every record field by field, checks each body
                                          is used exactly, writes it again and compares the bytes;
                                          prints the records per kind as JSON
  cockpit_file_peer.py panels IN          prints the panels (id, offsets, surfaces) and surfaces
                                          (id, source) as JSON, for the image check
"""
import json
import struct
import sys

MAGIC = 0x4217ABBA


class Reader:
    def __init__(self, body):
        self.body, self.at = body, 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.body):
            raise ValueError("field past the body")
        values = struct.unpack_from(fmt, self.body, self.at)
        self.at += size
        return values

    def int(self):
        return self.take("<i")[0]

    def float(self):
        return self.take("<f")[0]

    def byte(self):
        return self.take("<B")[0]

    def rect(self):
        return list(self.take("<4i"))

    def string(self):
        n = self.take("<H")[0]
        return self.take("<%ds" % n)[0].decode("latin-1")

    def list(self, one):
        return [one() for _ in range(self.byte())]


class Writer:
    def __init__(self):
        self.out = bytearray()

    def int(self, v):
        self.out += struct.pack("<i", v)

    def float(self, v):
        self.out += struct.pack("<f", v)

    def byte(self, v):
        self.out += struct.pack("<B", v)

    def rect(self, v):
        self.out += struct.pack("<4i", *v)

    def string(self, v):
        raw = v.encode("latin-1")
        self.out += struct.pack("<H", len(raw)) + raw

    def list(self, values, one):
        self.byte(len(values))
        for v in values:
            one(v)


# Each kind's fields: (name, type) with types int, float, byte, rect, string, ints, floats, rects,
# or a tuple (type, count) for a fixed run. Panels and the ADI have conditional parts (below).
SIMPLE = {
    1: [("unused", "int"), ("name", "string"), ("counts", ("int", 6)), ("sounds", "int"), ("edge", "int"),
        ("fonts", ("int", 12)), ("viewports", ("rect", 4)), ("tw", "int"), ("th", "int"), ("template", "string"),
        ("airframe", ("int", 2))],
    2: [("id", "int"), ("name", "string"), ("source", "rect")],
    3: [("number", "int"), ("sound", "int")],
    4: [("id", "int"), ("cycle", "int"), ("unused", "int"), ("state", "int"), ("callback", "int"),
        ("persistence", "byte"), ("states", "rects"), ("dest", "rect"), ("transparency", "byte")],
    5: [("id", "int"), ("states", "int"), ("delay", "int"), ("cursor", "int"), ("normal", "int"),
        ("press", "int"), ("release", "int"), ("callback", "int"), ("unused", "int")],
    6: [("id", "int"), ("cycle", "int"), ("a", "floats"), ("b", "floats"), ("values", ("int", 6)),
        ("rects", ("rect", 4)), ("bg", "int"), ("callback", "int"), ("persistence", "byte"),
        ("more", ("rect", 2)), ("tail", ("int", 3))],
    7: [("id", "int"), ("cycle", "int"), ("positions", "int"), ("callback", "int"), ("persistence", "byte"),
        ("values", "rects"), ("dests", "rects")],
    8: [("id", "int"), ("cycle", "int"), ("callback", "int"), ("bg", "int"), ("persistence", "byte"),
        ("rects", ("rect", 4)), ("transparency", "byte"), ("b", "rect"), ("c", "byte"), ("def", ("rect", 3)),
        ("ints", ("int", 12))],
    9: [("id", "int"), ("cycle", "int"), ("dest", "rect"), ("transparency", "byte"), ("a", "int"), ("b", "int"),
        ("cd", ("float", 2)), ("callback", "int"), ("eh", ("float", 4)), ("i", "int"), ("persistence", "byte"),
        ("bg", "int"), ("bgrects", ("rect", 2))],
    11: [("id", "int"), ("cycle", "int"), ("range", ("float", 2)), ("callback", "int"), ("persistence", "byte"),
         ("a", "int"), ("sources", "rects"), ("dests", "rects"), ("mins", "ints"), ("maxs", "ints"),
         ("orientation", "int")],
    12: [("id", "int"), ("cycle", "int"), ("dest", "rect")],
    13: [("id", "int"), ("cycle", "int"), ("callback", "int"), ("colour", "int"), ("b", "int"), ("dest", "rect")],
    14: [("id", "int"), ("states", "rects"), ("button", "int"), ("dest", "rect"), ("transparency", "byte"),
         ("persistence", "byte")],
    16: [("id", "int"), ("direction", ("float", 2)), ("pan", "int"), ("tilt", "int")],
    17: [("unused", "int"), ("name", "string"), ("w", "int"), ("h", "int")],
    18: [("id", "int"), ("direction", ("float", 2)), ("pan", "int"), ("tilt", "int")],
    19: [("id", "int"), ("cycle", "int"), ("callback", "int"), ("lines", "int"), ("dest", "rect")],
    20: [("number", "int"), ("names", ("string", 4))],
}
ADI_HEAD = [("id", "int"), ("cycle", "int"), ("callback", "int"), ("persistence", "byte"), ("abd", ("rect", 3)),
            ("transparency", "byte"), ("bg", "int"), ("bgrects", ("rect", 2)), ("flag", "int"), ("de", ("rect", 2)),
            ("ints", ("int", 7))]
ADI_TAIL = [("bitmap", "string"), ("w", "int"), ("h", "int")]


def read_field(r, kind):
    if isinstance(kind, tuple):
        return [read_field(r, kind[0]) for _ in range(kind[1])]
    if kind in ("ints", "floats", "rects"):
        return r.list(getattr(r, kind[:-1]))
    return getattr(r, kind)()


def write_field(w, kind, value):
    if isinstance(kind, tuple):
        for v in value:
            write_field(w, kind[0], v)
    elif kind in ("ints", "floats", "rects"):
        w.list(value, getattr(w, kind[:-1]))
    else:
        getattr(w, kind)(value)


def read_fields(r, fields):
    return {name: read_field(r, kind) for name, kind in fields}


def write_fields(w, fields, record):
    for name, kind in fields:
        write_field(w, kind, record[name])


def read_panel(r, version):
    p = {"id": r.int(), "counts": [r.int() for _ in range(3)], "airframe": r.int(), "viewports": [], "pairs": []}
    for v in range(4):
        rect = r.rect()
        p["viewports"].append(rect)
        if v < 2 and rect != [0, 0, 0, 0]:
            p["pairs"].append([r.float() for _ in range(40)])
    p["mask"] = r.rect()
    p["adjacent"] = [r.int() for _ in range(8)]
    p["further"] = [r.int() for _ in range(8)] if version >= 2 else None
    p["surfaces"] = [[r.int(), r.byte(), r.byte(), r.rect()] for _ in range(r.int())]
    p["objects"] = r.list(r.int)
    p["offset"] = [r.int(), r.int()]
    p["views"] = r.list(r.int)
    p["pantilt"] = [r.float(), r.float()]
    p["fonts"] = [r.int() for _ in range(3)]
    p["masktop"], p["cursor"] = r.int(), r.int()
    return p


def write_panel(w, p, version):
    w.int(p["id"])
    for c in p["counts"]:
        w.int(c)
    w.int(p["airframe"])
    pairs = iter(p["pairs"])
    for v, rect in enumerate(p["viewports"]):
        w.rect(rect)
        if v < 2 and rect != [0, 0, 0, 0]:
            for f in next(pairs):
                w.float(f)
    w.rect(p["mask"])
    for i in p["adjacent"] + (p["further"] if version >= 2 else []):
        w.int(i)
    w.int(len(p["surfaces"]))
    for sid, skip, transparency, rect in p["surfaces"]:
        w.int(sid), w.byte(skip), w.byte(transparency), w.rect(rect)
    w.list(p["objects"], w.int)
    w.int(p["offset"][0]), w.int(p["offset"][1])
    w.list(p["views"], w.int)
    w.float(p["pantilt"][0]), w.float(p["pantilt"][1])
    for f in p["fonts"]:
        w.int(f)
    w.int(p["masktop"]), w.int(p["cursor"])


def decode_body(kind, body, version):
    r = Reader(body)
    if kind == 10:
        record = read_panel(r, version)
    elif kind == 15:
        record = read_fields(r, ADI_HEAD)
        if record["flag"] != 0:
            record.update(read_fields(r, ADI_TAIL))
    else:
        record = read_fields(r, SIMPLE[kind])
    if r.at != len(body):
        raise ValueError("kind %d: %d of %d body bytes used" % (kind, r.at, len(body)))
    return record


def encode_body(kind, record, version):
    w = Writer()
    if kind == 10:
        write_panel(w, record, version)
    elif kind == 15:
        write_fields(w, ADI_HEAD, record)
        if record["flag"] != 0:
            write_fields(w, ADI_TAIL, record)
    else:
        write_fields(w, SIMPLE[kind], record)
    return bytes(w.out)


def read_file(data):
    magic, version = struct.unpack_from("<Ii", data, 0)
    if magic != MAGIC:
        raise ValueError("bad magic")
    at, records = 8, []
    while at < len(data):
        kind, n = struct.unpack_from("<BH", data, at)
        records.append((kind, decode_body(kind, data[at + 3:at + 3 + n], version)))
        at += 3 + n
    return version, records


def write_file(records, version=2):
    out = bytearray(struct.pack("<Ii", MAGIC, version))
    for kind, record in records:
        body = encode_body(kind, record, version)
        out += struct.pack("<BH", kind, len(body)) + body
    return bytes(out)


def rect(t, b, l, r):
    return [t, b, l, r]


def every_kind():
    """A small cockpit with one record of every kind: 2 surfaces, 2 panels, 12 objects, 1 button,
    1 button view, 2 sounds; the manager declares exactly that."""
    zero = rect(0, 0, 0, 0)
    manager = {"unused": 0, "name": "peer", "counts": [2, 2, 0, 12, 1, 1], "sounds": 2, "edge": 16,
               "fonts": [0] * 12, "viewports": [zero, zero, rect(10, 60, 10, 90), zero], "tw": 16, "th": 8,
               "template": "peertmpl.gif", "airframe": [0, 0]}
    dest = rect(1, 4, 1, 6)
    objects = [
        (4, {"id": 11, "cycle": 1, "unused": 0, "state": 0, "callback": -1, "persistence": 0,
             "states": [rect(0, 1, 0, 1)], "dest": dest, "transparency": 1}),
        (6, {"id": 12, "cycle": 2, "a": [0.0, 1.0], "b": [0.5], "values": [1, 2, 3, 4, 5, 6],
             "rects": [dest] * 4, "bg": 0, "callback": -1, "persistence": 0, "more": [dest] * 2, "tail": [7, 8, 9]}),
        (7, {"id": 13, "cycle": 4, "positions": 2, "callback": -1, "persistence": 1, "values": [dest] * 10,
             "dests": [dest] * 2}),
        (8, {"id": 14, "cycle": 8, "callback": -1, "bg": 0, "persistence": 0, "rects": [dest] * 4,
             "transparency": 0, "b": dest, "c": 3, "def": [dest] * 3, "ints": list(range(12))}),
        (9, {"id": 15, "cycle": 16, "dest": dest, "transparency": 0, "a": 1, "b": 2, "cd": [0.25, 0.5],
             "callback": -1, "eh": [1.0, 2.0, 3.0, 4.0], "i": 5, "persistence": 0, "bg": 0, "bgrects": [dest] * 2}),
        (11, {"id": 16, "cycle": 32, "range": [0.0, 100.0], "callback": -1, "persistence": 0, "a": 0,
              "sources": [dest], "dests": [dest], "mins": [0], "maxs": [10], "orientation": 1}),
        (12, {"id": 17, "cycle": 64, "dest": dest}),
        (13, {"id": 18, "cycle": 128, "callback": -1, "colour": -16711936, "b": 0, "dest": dest}),
        (15, {"id": 19, "cycle": 256, "callback": -1, "persistence": 0, "abd": [dest] * 3, "transparency": 0,
              "bg": 0, "bgrects": [dest] * 2, "flag": 1, "de": [dest] * 2, "ints": [1, 2, 3, 4, 5, 6, 7],
              "bitmap": "peersurf.gif", "w": 16, "h": 8}),
        (16, {"id": 20, "direction": [1.0, 0.0], "pan": 10, "tilt": 20}),
        (18, {"id": 21, "direction": [0.0, 1.0], "pan": 30, "tilt": 40}),
        (19, {"id": 22, "cycle": 512, "callback": -1, "lines": 3, "dest": dest}),
    ]

    def panel(pid, adjacent, objects_shown):
        return {"id": pid, "counts": [1, len(objects_shown), 1], "airframe": 0,
                "viewports": [rect(2, 5, 2, 5), zero, rect(10, 60, 10, 90), zero], "pairs": [[0.5] * 40],
                "mask": rect(0, 0, 0, 0), "adjacent": adjacent, "further": [-1] * 8,
                "surfaces": [[1, 0, 0, rect(0, 7, 0, 15)]], "objects": objects_shown, "offset": [0, 0],
                "views": [31], "pantilt": [0.0, 0.0], "fonts": [-1, -1, -1], "masktop": 40, "cursor": 0}

    records = [(1, manager), (3, {"number": 1, "sound": 116}), (3, {"number": 2, "sound": 117}),
               (17, {"unused": 0, "name": "peersurf.gif", "w": 16, "h": 8}),
               (2, {"id": 1, "name": "one", "source": rect(0, 7, 0, 15)}),
               (2, {"id": 2, "name": "two", "source": rect(0, 3, 0, 3)}),
               (20, {"number": 0, "names": ["", "peerfont", "", ""]})]
    records += objects
    records += [(5, {"id": 41, "states": 2, "delay": 0, "cursor": 1, "normal": 0, "press": 1, "release": 2,
                     "callback": 0, "unused": 0}),
                (14, {"id": 31, "states": [dest, dest], "button": 41, "dest": dest, "transparency": 0,
                      "persistence": 0}),
                (10, panel(1100, [-1, -1, 1200, -1, -1, -1, -1, -1], [11, 12, 13])),
                (10, panel(1200, [-1, -1, -1, -1, -1, -1, 1100, -1], [14, 99]))]
    return records


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "write":
        with open(path, "wb") as f:
            f.write(write_file(every_kind()))
        return 0
    with open(path, "rb") as f:
        data = f.read()
    version, records = read_file(data)
    if command == "check":
        if write_file(records, version) != data:
            print("the records written again differ from the file", file=sys.stderr)
            return 1
        counts = {}
        for kind, _ in records:
            counts[str(kind)] = counts.get(str(kind), 0) + 1
        print(json.dumps(counts, sort_keys=True))
        return 0
    if command == "panels":
        out = {"panels": [r for k, r in records if k == 10], "surfaces": [r for k, r in records if k == 2],
               "managers": [r for k, r in records if k == 1], "bitmaps": [r for k, r in records if k == 17]}
        print(json.dumps(out))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
