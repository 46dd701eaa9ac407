#!/usr/bin/env python3
"""Writes SfxTypeCases.inc: what the position and the general constructor of every effect type
build, as the effects' type table states it, for SfxTypesTest.cpp.

usage: sfx_type_table.py > SfxTypeCases.inc

Each row is written down here from the table, independently of the C++ table the program uses, so
that the test compares two transcriptions. The cases are built with lifetime TTL and scale SCALE
while the budget is idle (nothing is busy), at full detail and with no wind, by day.

A form is a string of space-separated words:
  -            the form does not handle the type
  s:K          sprite of kind K (s:K|L|M: any one of these kinds)
  q:A q:B q:C q:M   its corners (quad A, B or C) or the oriented form (q:* any of them)
  k:F          the sprite built at F x the scale
  t:D t:D+ t:1 t:minD t:nightD   lifetime = display time, +1 s, smaller of lifetime and D, D by night
  n:N n:2t n:t n:10D n:D n:t/I   count: N, (int)(2 ttl), (int)ttl, (int)(10 D), (int)D, (int)(ttl / I)
  i:I          interval
  tr:K         trail of kind K
  m:V g:V      model or ground model of visual id V
  tc           a tracer
  z:F          z moved by F x the scale (and kept)
  w:N          N x the wind added
  ok           handled, nothing built
"""

ROWS = {
    0: ("s:24|4|7|9 t:+ n:1", "s:24 n:2t i:0.5"),
    1: ("s:1|0|6|8", "s:1"),
    2: ("s:2 t:D", "s:2 t:D w:2"),
    5: ("z:-1 n:10 i:0.1", "-"),
    6: ("-", "s:2 tr:8 w:1"),
    7: ("-", "s:3 tr:8"),
    8: ("s:0 n:1", "s:1 n:1"),
    9: ("s:2 t:D", "-"),
    10: ("n:1 t:+ s:4", "-"),
    11: ("-", "n:1 m:64"),
    12: ("-", "m:65"),
    13: ("s:5", "-"),
    14: ("s:11 t:D", "s:11 t:D w:2"),
    15: ("s:12 t:D", "s:12 t:D w:2"),
    16: ("s:13 t:D", "s:13 t:D w:2"),
    17: ("s:3", "s:3"),
    19: ("z:-1 n:1", "-"),
    20: ("-", "n:1"),
    21: ("-", "s:15 tr:9"),
    23: ("s:17", "-"),
    24: ("s:34", "s:34 t:D"),
    30: ("s:14 t:D", "s:14 t:D"),
    32: ("z:-1 s:22 q:B", "-"),
    36: ("-", "tc"),
    37: ("s:21 q:A n:t i:1", "-"),
    38: ("n:1", "-"),
    39: ("n:1 s:23 q:C", "-"),
    40: ("-", "s:11 q:C"),
    41: ("-", "tr:8"),
    43: ("s:24|4|7|9 t:+ n:1", "-"),
    44: ("s:25 q:B k:0.2 t:D n:10D i:0.1", "s:25 q:B k:0.2 t:D n:10D i:0.1"),
    45: ("n:1 s:26 q:A", "-"),
    46: ("z:-0.5 s:27 q:M t:D", "-"),
    49: ("-", "s:33|31"),
    50: ("n:1 s:22|26 q:*", "-"),
    51: ("s:37 t:D", "-"),
    52: ("-", "tr:15"),
    53: ("-", "tr:17"),
    54: ("s:24|4|7|9 t:+ n:1", "-"),
    56: ("-", "tr:18"),
    57: ("s:21 q:A", "-"),
    58: ("s:30 t:D", "s:30 t:D w:2"),
    59: ("s:30 t:D", "s:30 t:minD"),
    60: ("-", "i:0.2 n:t/0.2"),
    61: ("-", "tc"),
    62: ("-", "s:31"),
    63: ("-", "s:32"),
    64: ("-", "s:33"),
    65: ("s:25 q:B k:0.2 t:D n:10D i:0.1", "-"),
    66: ("ok", "-"),
    67: ("t:+ s:4", "-"),
    68: ("s:24|4|7|9 t:+ n:1", "-"),
    69: ("z:-0.5 s:35 q:M t:D", "-"),
    70: ("s:36 t:D", "-"),
    71: ("s:37 t:D", "-"),
    72: ("s:0", "-"),
    73: ("-", "s:38"),
    74: ("n:1", "-"),
    75: ("n:1", "-"),
    76: ("-", "i:0.1 n:t/0.1"),
    77: ("s:39 q:A t:D n:D i:1", "s:39 q:A t:D n:D i:1"),
    78: ("s:39 q:A", "s:39 q:A t:D"),
    79: ("s:40", "s:40 t:D w:1"),
    80: ("-", "s:29 q:M"),
    81: ("s:41 q:A", "-"),
    82: ("s:42 q:A", "-"),
    83: ("s:43 q:A", "-"),
    84: ("-", "i:0.3 n:t/0.3"),
    85: ("s:44 q:A t:D", "s:44 q:A t:D"),
    86: ("s:45 q:A t:D", "s:45 q:A t:D"),
    87: ("s:46 q:A t:D", "s:46 q:A t:D"),
    88: ("s:47 q:A", "s:47 q:A t:D"),
    89: ("s:48 q:A", "s:48 q:A t:D"),
    90: ("s:49 q:A", "s:49 q:A t:D"),
    91: ("-", "s:50|2 t:D w:2"),
    92: ("s:51 t:D", "s:51 t:D w:1"),
    93: ("-", "s:52 t:D w:1"),
    94: ("s:53 q:A t:D", "-"),
    95: ("s:54 t:D", "s:54 t:D"),
    96: ("-", "i:0.3 n:t/0.3"),
    99: ("ok", "n:1"),
    102: ("s:55 t:D", "s:55 t:D w:2"),
    103: ("s:56 t:nightD", "-"),
    104: ("s:57", "-"),
    106: ("-", "tr:2 n:1"),
    107: ("g:127", "-"),
    108: ("g:128", "-"),
    109: ("g:129", "-"),
    110: ("-", "s:59|60 t:D w:1"),
    111: ("-", "s:61 t:D w:1"),
    112: ("s:24|4|7|9 t:+ n:1", "-"),
    113: ("s:0 n:1", "s:1 n:1"),
    114: ("n:1", "-"),
    115: ("n:1", "-"),
    116: ("n:1 s:62 t:D", "-"),
    117: ("-", "tc"),
    118: ("-", "z:-0.5 s:63 q:M t:minD"),
    119: ("g:1515", "-"),
    121: ("s:64 t:D", "s:64 t:D w:1"),
    122: ("s:65 t:D", "s:65 t:D w:1"),
}

TTL = {"D": "kDisplay", "+": "kPlusOne", "minD": "kMinDisplay", "nightD": "kDisplayByNight"}


def parse(text):
    case = {"handled": text != "-", "kinds": [], "quad": "0", "k": 1.0, "ttl": "kKeep", "count": ("kNone", 0.0),
            "interval": 0.0, "trail": -1, "model": 0, "vis": -1, "tracer": 0, "z": 0.0, "wind": 0}
    if text in ("-", "ok"):
        return case
    for word in text.split():
        key, _, value = word.partition(":")
        if key == "s":
            case["kinds"] = [int(k) for k in value.split("|")]
        elif key == "q":
            case["quad"] = value
        elif key == "k":
            case["k"] = float(value)
        elif key == "t":
            case["ttl"] = TTL[value]
        elif key == "n":
            if value == "2t":
                case["count"] = ("kTimesTtl", 2.0)
            elif value == "t":
                case["count"] = ("kTimesTtl", 1.0)
            elif value == "10D":
                case["count"] = ("kTimesDisplay", 10.0)
            elif value == "D":
                case["count"] = ("kTimesDisplay", 1.0)
            elif value.startswith("t/"):
                case["count"] = ("kTtlOver", float(value[2:]))
            else:
                case["count"] = ("kFixed", float(value))
        elif key == "i":
            case["interval"] = float(value)
        elif key == "tr":
            case["trail"] = int(value)
        elif key == "m":
            case["model"], case["vis"] = 1, int(value)
        elif key == "g":
            case["model"], case["vis"] = 2, int(value)
        elif key == "tc":
            case["tracer"] = 1
        elif key == "z":
            case["z"] = float(value)
        elif key == "w":
            case["wind"] = int(value)
        else:
            raise SystemExit("unknown word " + word)
    return case


def emit(type_, form, case):
    kinds = case["kinds"] + [-1] * (5 - len(case["kinds"]))
    quad = {"0": "'-'", "A": "'A'", "B": "'B'", "C": "'C'", "M": "'M'", "*": "'*'"}[case["quad"]]
    count, factor = case["count"]
    return (f"    {{{type_}, '{form}', {str(case['handled']).lower()}, {{{', '.join(map(str, kinds))}}}, {quad}, "
            f"{case['k']}f, SfxTtlCase::{case['ttl']}, SfxCountCase::{count}, {factor}f, {case['interval']}f, "
            f"{case['trail']}, {case['model']}, {case['vis']}, {case['tracer']}, {case['z']}f, {case['wind']}}},")


def main():
    print("// Generated by sfx_type_table.py from the effects' type table; do not edit.")
    for type_ in range(124):
        position, general = ROWS.get(type_, ("-", "-"))
        print(emit(type_, "P", parse(position)))
        print(emit(type_, "G", parse(general)))


if __name__ == "__main__":
    main()
