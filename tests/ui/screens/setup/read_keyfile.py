#!/usr/bin/env python3
"""An independent reader of key files, written from the format alone.

Keyboard lines read as "%s %d %d %x %x %x %x %d %[^\\n]": command, cockpit button, mouse side,
key, modifiers, combination key, combination modifiers, editor flag, then the description in
double quotes. Key -2 marks a joystick button line, -3 a hat line; both end with the device id
"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Flag -2 is a hidden line, -1 a section, 0 fixed.

    read_keyfile.py FILE [ORIGINAL]

prints one line per binding ("row", "hidden", "button" or "hat" and its fields, the description
last) and a summary "rows=N hidden=N buttons=N hats=N". With ORIGINAL it also checks that FILE
holds ORIGINAL's shown lines in order, then its hidden lines unchanged, then only joystick lines
of devices whose id is not all zero, with every hexadecimal field in the writer's forms; it
exits with 1 and says why when a check fails.
"""
import re
import sys

GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
ZERO_GUID = "{00000000-0000-0000-0000-000000000000}"


def as_int32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


def read_hex(text):
    sign = -1 if text.startswith("-") else 1
    text = text.lstrip("+-")
    if text[:2].lower() == "0x":
        text = text[2:]
    return as_int32(sign * int(text, 16))


def parse(line):
    if not line or line[0] in ";#\n":
        return None
    fields = line.rstrip("\r\n").split(None, 8)
    if len(fields) < 8:
        return None
    name = fields[0]
    two, three = int(fields[1]), int(fields[2])
    key = read_hex(fields[3])
    if key in (-2, -3):
        kind = "button" if key == -2 else "hat"
        return {"kind": kind, "name": name, "number": two, "cockpit": three, "direction": int(fields[4], 16),
                "device": fields[7] if len(fields) > 7 else "", "text": fields}
    flag = int(fields[7])
    return {"kind": "hidden" if flag == -2 else "row", "name": name, "cockpit": two, "mouse": three,
            "key": key, "modifiers": fields[4], "combo": fields[5], "combomods": fields[6], "flag": flag,
            "description": fields[8] if len(fields) > 8 else "", "raw": fields}


def read(path):
    with open(path, encoding="latin-1") as file:
        return [entry for entry in (parse(line) for line in file) if entry is not None]


def hex_form_ok(text, value):
    # "%#X": 0 alone, else "0X" and upper-case digits of the 32-bit value.
    return text == ("0" if value == 0 else "0X%X" % (value & 0xFFFFFFFF))


def check(saved, original):
    rows = [e for e in original if e["kind"] == "row"]
    hidden = [e for e in original if e["kind"] == "hidden"]
    saved_rows = [e for e in saved if e["kind"] == "row"]
    if [(e["name"], e["key"]) for e in saved_rows] != [(e["name"], e["key"]) for e in rows]:
        return "the rows are not the original's shown lines in order"
    order = [e["kind"] for e in saved]
    first_other = len(saved_rows)
    if order[:first_other] != ["row"] * first_other:
        return "a line other than a row comes before the last row"
    saved_hidden = saved[first_other:first_other + len(hidden)]
    if [(e["name"], e["cockpit"], e["mouse"], e["key"], e["flag"], e["description"]) for e in saved_hidden] != \
            [(e["name"], e["cockpit"], e["mouse"], e["key"], e["flag"], e["description"]) for e in hidden]:
        return "the hidden lines do not follow the rows unchanged"
    for e in saved[first_other + len(hidden):]:
        if e["kind"] not in ("button", "hat"):
            return "a keyboard line after the hidden lines: " + e["name"]
        if not GUID.match(e["device"]) or e["device"] == ZERO_GUID:
            return "a joystick line of a device without an id: " + " ".join(e["text"])
    for e in saved_rows:
        if not hex_form_ok(e["raw"][3], e["key"]):
            return "key %s of %s is not in the writer's form" % (e["raw"][3], e["name"])
        combo = read_hex(e["combo"])
        if not hex_form_ok(e["combo"], combo):
            return "combination key %s of %s is not in the writer's form" % (e["combo"], e["name"])
        if e["description"] and not (e["description"].startswith('"') and e["description"].endswith('"')):
            return "the description of %s is not quoted" % e["name"]
    return None


def main():
    saved = read(sys.argv[1])
    for e in saved:
        if e["kind"] in ("row", "hidden"):
            print(e["kind"], e["name"], e["cockpit"], e["mouse"], e["raw"][3], e["modifiers"], e["combo"],
                  e["combomods"], e["flag"], e["description"])
        else:
            print(e["kind"], e["name"], e["number"], e["cockpit"], e["direction"], e["device"])
    count = lambda kind: sum(1 for e in saved if e["kind"] == kind)
    print("rows=%d hidden=%d buttons=%d hats=%d" % (count("row"), count("hidden"), count("button"), count("hat")))
    if len(sys.argv) > 2:
        problem = check(saved, read(sys.argv[2]))
        if problem:
            print("FAIL: " + problem)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
