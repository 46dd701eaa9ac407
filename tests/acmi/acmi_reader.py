#!/usr/bin/env python3
"""An independent reader and writer of flight recordings (.flt) and tapes (.vhs), written from the
record tables alone, for checking the program's recorder and import from outside.

  acmi_reader.py flt FILE            the recording's records as JSON (fails on a malformed file)
  acmi_reader.py tape FILE           the tape's tables as JSON after checking its invariants
  acmi_reader.py fixture NAME FILE   writes a hand-made recording (names: small, cut, badtype)
  acmi_reader.py tape-fixture FILE   writes a hand-made tape
  acmi_reader.py links FLT TAPE      checks the tape's links against a walk per entity of the recording
"""
import json
import struct
import sys

# Record sizes by type; 13 is 9 + 20 x count.
FLT_SIZES = {0: 53, 1: 53, 2: 49, 3: 57, 4: 29, 5: 29, 6: 49, 7: 25, 8: 25, 9: 53, 10: 53, 11: 5, 12: 17, 14: 53}
POSITION_TYPES = (0, 1, 3, 9, 10, 14)


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def decode_flt(data):
    records = []
    at = 0
    while at < len(data):
        rtype = data[at]
        if rtype == 13:
            if len(data) - at < 9:
                fail("callsign list cut short at %d" % at)
            (time, count) = struct.unpack_from("<fi", data, at + 1)
            size = 9 + 20 * count
        elif rtype in FLT_SIZES:
            size = FLT_SIZES[rtype]
        else:
            fail("unknown record type %d at %d" % (rtype, at))
        if len(data) - at < size:
            fail("record of type %d cut short at %d" % (rtype, at))
        time = struct.unpack_from("<f", data, at + 1)[0]
        rec = {"type": rtype, "time": time}
        p = at + 5
        if rtype in POSITION_TYPES:
            (etype, uid, x, y, z, yaw, pitch, roll) = struct.unpack_from("<ii6f", data, p)
            rec.update(entityType=etype, uid=uid, x=x, y=y, z=z, yaw=yaw, pitch=pitch, roll=roll)
            if any(data[p + 32:p + 48]):
                fail("reserved bytes not zero at %d" % at)
            if rtype == 3:
                rec["radarTarget"] = struct.unpack_from("<i", data, p + 48)[0]
        elif rtype == 2:
            (etype, uid, lead, slot, flags, x, y, z, yaw, pitch, roll) = struct.unpack_from("<5i6f", data, p)
            rec.update(entityType=etype, uid=uid, leadUid=lead, slot=slot, neighbourFlags=flags, x=x, y=y, z=z,
                       yaw=yaw, pitch=pitch, roll=roll)
        elif rtype == 4:
            rec.update(zip(("x", "y", "z", "dx", "dy", "dz"), struct.unpack_from("<6f", data, p)))
        elif rtype == 5:
            (effect, x, y, z, life, scale) = struct.unpack_from("<i5f", data, p)
            rec.update(effectType=effect, x=x, y=y, z=z, timeToLive=life, scale=scale)
        elif rtype == 6:
            vals = struct.unpack_from("<3i8f", data, p)
            rec.update(zip(("effectType", "visualId", "flags", "x", "y", "z", "dx", "dy", "dz", "timeToLive", "scale"),
                           vals))
        elif rtype in (7, 8):
            fmt = "<3iII" if rtype == 7 else "<3iff"
            (etype, uid, number, new, old) = struct.unpack_from(fmt, data, p)
            rec.update(entityType=etype, uid=uid, number=number, value=new, previous=old)
        elif rtype == 12:
            (uid, new, old) = struct.unpack_from("<3i", data, p)
            rec.update(uid=uid, status=new, previous=old)
        elif rtype == 13:
            entries = []
            for i in range(count):
                raw = data[at + 9 + 20 * i: at + 29 + 20 * i]
                name = raw[:16]
                if name[15] != 0:
                    fail("callsign %d not terminated" % i)
                entries.append({"callsign": name.split(b"\0")[0].decode("latin-1"),
                                "colour": struct.unpack_from("<i", raw, 16)[0]})
            rec.update(count=count, entries=entries)
        records.append(rec)
        at += size
    return records


HEADER = struct.Struct("<HH16i3f")
CHAIN = struct.Struct("<fB3I3fi16xii")
ENTITY = struct.Struct("<4i12xii")
FEATURE = struct.Struct("<ii4xiiiii4x")
GENERAL = struct.Struct("<Biff3if6f12x")


def check(condition, message):
    if not condition:
        fail("tape invalid: " + message)


def read_chain(data, offset, count, table):
    out = []
    for j in range(count):
        (time, kind, a, b, c, pitch, roll, yaw, radar, nxt, prev) = CHAIN.unpack_from(data, offset + 57 * j)
        out.append({"offset": offset + 57 * j, "time": time, "kind": kind, "a": a, "b": b, "c": c,
                    "x": struct.unpack("<f", struct.pack("<I", a))[0],
                    "y": struct.unpack("<f", struct.pack("<I", b))[0],
                    "z": struct.unpack("<f", struct.pack("<I", c))[0],
                    "pitch": pitch, "roll": roll, "yaw": yaw, "radarTarget": radar, "next": nxt, "previous": prev,
                    "table": table})
    return out


def walk_chain(records_by_offset, first, table_offset, count):
    """The chain from first: each next's previous points back, times never go back; the offsets."""
    chain = []
    if first == 0:
        return chain
    offset, previous = first, 0
    while offset != 0:
        check(table_offset <= offset < table_offset + 57 * count and (offset - table_offset) % 57 == 0,
              "link %d off its table" % offset)
        rec = records_by_offset[offset]
        check(rec["previous"] == previous, "previous link of %d is %d, not %d" % (offset, rec["previous"], previous))
        if chain:
            # Recording order: what linking each entity's records in one walk of the table gives.
            check(offset > chain[-1], "chain goes back in the table at %d" % offset)
            check(rec["time"] >= records_by_offset[chain[-1]]["time"], "chain goes back in time at %d" % offset)
        chain.append(offset)
        check(len(chain) <= count, "chain loops")
        previous, offset = offset, rec["next"]
    return chain


def decode_tape(data):
    check(len(data) >= 80, "short header")
    h = HEADER.unpack_from(data, 0)
    (magic, version, text4, n_ent, n_feat, off_ent, off_feat, n_pos, off_pos, off_evt, off_gen, off_end, off_text,
     off_fevt, n_gen, n_evt, n_text, n_fevt, start, total, origin) = h
    check(magic == 0x5045 and version == 3, "magic %x version %d" % (magic, version))
    check(text4 == off_text, "offset 4 (%d) differs from offset 44 (%d)" % (text4, off_text))
    check(off_ent == 80, "entity table at %d" % off_ent)
    check(off_feat == off_ent + 36 * n_ent, "feature table offset")
    check(off_pos == off_feat + 36 * n_feat, "position offset")
    check(off_evt == off_pos + 57 * n_pos, "entity-event offset")
    check(off_gen == off_evt + 57 * n_evt, "general-event offset")
    check(off_end == off_gen + 65 * n_gen, "end-index offset")
    check(off_fevt == off_end + 8 * n_gen, "feature-event offset")
    check(off_text == off_fevt + 16 * n_fevt, "text-event offset")
    check(off_text + 124 * n_text <= len(data), "text events beyond the file")
    entities = [dict(zip(("uid", "type", "ordinal", "flags", "firstPosition", "firstEvent"),
                         ENTITY.unpack_from(data, off_ent + 36 * i))) for i in range(n_ent)]
    features = [dict(zip(("uid", "type", "flags", "lead", "slot", "neighbourFlags", "firstPosition"),
                         FEATURE.unpack_from(data, off_feat + 36 * i))) for i in range(n_feat)]
    positions = read_chain(data, off_pos, n_pos, "positions")
    events = read_chain(data, off_evt, n_evt, "events")
    by_offset = {r["offset"]: r for r in positions + events}
    # Ordinals count 1, 2, 3 per type in table order.
    seen = {}
    for e in entities:
        seen[e["type"]] = seen.get(e["type"], 0) + 1
        check(e["ordinal"] == seen[e["type"]], "ordinal of uid %d" % e["uid"])
    check(len({e["uid"] for e in entities}) == n_ent, "an entity uid twice")
    check(len({f["uid"] for f in features}) == n_feat, "a feature uid twice")
    owner = {}
    for e in entities:
        e["positions"] = walk_chain(by_offset, e["firstPosition"], off_pos, n_pos)
        e["events"] = walk_chain(by_offset, e["firstEvent"], off_evt, n_evt)
        for o in e["positions"] + e["events"]:
            check(o not in owner, "record %d in two chains" % o)
            owner[o] = e["uid"]
    for f in features:
        check(f["flags"] == 2, "feature flags")
        f["positions"] = walk_chain(by_offset, f["firstPosition"], off_pos, n_pos)
        for o in f["positions"]:
            owner[o] = f["uid"]
        check(f["lead"] == -1 or (0 <= f["lead"] < n_feat and features[f["lead"]] is not f), "feature lead")
    for p in positions:
        check(p["offset"] in owner, "position %d in no chain" % p["offset"])
        check(p["kind"] == 0, "position kind")
        check(p["radarTarget"] == -1 or 0 <= p["radarTarget"] < n_ent, "radar target index")
    general = []
    for i in range(n_gen):
        vals = GENERAL.unpack_from(data, off_gen + 65 * i)
        g = dict(zip(("type", "number", "start", "end", "effectType", "visualId", "flags", "scale",
                      "x", "y", "z", "dx", "dy", "dz"), vals))
        check(g["number"] == i and g["type"] in (4, 5, 6), "general event %d" % i)
        if g["type"] == 4:
            check(abs(g["end"] - g["start"] - 2.5) < 1e-4, "tracer life")
        general.append(g)
    ends = [struct.unpack_from("<fi", data, off_end + 8 * i) for i in range(n_gen)]
    check([e for e, _ in ends] == sorted(e for e, _ in ends), "end index not sorted")
    check(sorted(n for _, n in ends) == list(range(n_gen)), "end index numbers")
    for end, number in ends:
        check(general[number]["end"] == end, "end index time of %d" % number)
    fevents = [dict(zip(("time", "feature", "status", "previous"), struct.unpack_from("<fiii", data, off_fevt + 16 * i)))
               for i in range(n_fevt)]
    for fe in fevents:
        check(-1 <= fe["feature"] < n_feat, "feature event index")
    texts = []
    for i in range(n_text):
        raw = data[off_text + 124 * i: off_text + 124 * (i + 1)]
        check(raw[23] == 0 and raw[123] == 0, "text event %d not terminated" % i)
        texts.append({"time": struct.unpack_from("<i", raw, 0)[0],
                      "timeText": raw[4:24].split(b"\0")[0].decode("latin-1"),
                      "text": raw[24:124].split(b"\0")[0].decode("latin-1")})
    after = off_text + 124 * n_text
    callsigns = None
    if len(data) > after:
        check(len(data) - after >= 4, "callsign count cut short")
        count = struct.unpack_from("<i", data, after)[0]
        check(len(data) == after + 4 + 20 * count, "callsign table size")
        callsigns = []
        for i in range(count):
            raw = data[after + 4 + 20 * i: after + 24 + 20 * i]
            check(raw[15] == 0, "callsign %d not terminated" % i)
            callsigns.append({"callsign": raw[:16].split(b"\0")[0].decode("latin-1"),
                              "colour": struct.unpack_from("<i", raw, 16)[0]})
    return {"header": {"entities": n_ent, "features": n_feat, "positions": n_pos, "entityEvents": n_evt,
                       "generalEvents": n_gen, "featureEvents": n_fevt, "textEvents": n_text,
                       "startTime": start, "totalTime": total, "timeOrigin": origin},
            "entities": entities, "features": features, "positions": positions, "events": events,
            "general": general, "endIndex": [list(e) for e in ends], "featureEvents": fevents, "texts": texts,
            "callsigns": callsigns}


def walked_links(records, off_pos, off_evt):
    """The chains as walking the whole list once per entity, then once per feature, links them:
    (next, previous) of every position and entity event, and each entity's and feature's first."""
    positions = [r for r in records if r["type"] in POSITION_TYPES or r["type"] == 2]
    events = [r for r in records if r["type"] in (7, 8)]
    entity_uids, feature_uids = [], []
    for r in positions:
        group = feature_uids if r["type"] == 2 else entity_uids
        if r["uid"] not in group:
            group.append(r["uid"])
    pos_links = [[0, 0] for _ in positions]
    evt_links = [[0, 0] for _ in events]
    firsts = {}

    def walk(nodes, links, table, uid):
        first, last = 0, None
        for j, node in enumerate(nodes):
            if node["uid"] != uid:
                continue
            offset = table + 57 * j
            if last is None:
                first = offset
                links[j][1] = 0
            else:
                links[last][0] = offset
                links[j][1] = table + 57 * last
            links[j][0] = 0
            last = j
        return first

    for uid in entity_uids:
        firsts[("entity", uid)] = (walk(positions, pos_links, off_pos, uid), walk(events, evt_links, off_evt, uid))
    for uid in feature_uids:
        firsts[("feature", uid)] = walk(positions, pos_links, off_pos, uid)
    return pos_links, evt_links, firsts


def compare_links(flt_path, tape_path):
    records = decode_flt_prefix(open(flt_path, "rb").read())
    tape = decode_tape(open(tape_path, "rb").read())
    off_pos = tape["positions"][0]["offset"] if tape["positions"] else 0
    off_evt = tape["events"][0]["offset"] if tape["events"] else 0
    pos_links, evt_links, firsts = walked_links(records, off_pos, off_evt)
    check([[p["next"], p["previous"]] for p in tape["positions"]] == pos_links, "position links differ from the walk")
    check([[e["next"], e["previous"]] for e in tape["events"]] == evt_links, "event links differ from the walk")
    for e in tape["entities"]:
        check((e["firstPosition"], e["firstEvent"]) == firsts[("entity", e["uid"])], "firsts of %d" % e["uid"])
    for f in tape["features"]:
        check(f["firstPosition"] == firsts[("feature", f["uid"])], "first of feature %d" % f["uid"])
    return len(pos_links) + len(evt_links)


def decode_flt_prefix(data):
    """The complete records of a recording, up to where it is cut short."""
    good = len(data)
    while good > 0:
        try:
            return decode_flt_quiet(data[:good])
        except ValueError:
            good -= 1
    return []


def decode_flt_quiet(data):
    global fail
    saved = fail

    def raise_instead(message):
        raise ValueError(message)
    fail = raise_instead
    try:
        return decode_flt(data)
    finally:
        fail = saved


def rec_header(rtype, time):
    return struct.pack("<Bf", rtype, time)


def position(rtype, time, etype, uid, x, y, z, yaw=0.0, pitch=0.0, roll=0.0, radar=None):
    out = rec_header(rtype, time) + struct.pack("<ii6f", etype, uid, x, y, z, yaw, pitch, roll) + bytes(16)
    if rtype == 3:
        out += struct.pack("<i", -1 if radar is None else radar)
    return out


def small_fixture():
    """About twenty records: two aircraft of one type with a missile between, a radar target never
    recorded, switches, a DOF, effects and tracers out of end order, features with a lead and a status
    for a feature that has no positions, and a callsign list whose later registration wins."""
    r = b""
    r += rec_header(11, 0.0)
    r += position(3, 1.0, 100, 1, 10.0, 20.0, -500.0, 0.1, 0.2, 0.3, radar=2)   # A targets B
    r += position(1, 1.0, 200, 3, 11.0, 21.0, -501.0)                          # missile between A and B
    r += position(3, 1.0, 100, 2, 30.0, 40.0, -600.0, radar=9)                 # B targets uid 9, never recorded
    r += rec_header(7, 1.0) + struct.pack("<3iII", 100, 1, 4, 1, 0)
    r += rec_header(8, 1.5) + struct.pack("<3iff", 100, 1, 2, 0.5, 0.25)
    r += rec_header(7, 1.5) + struct.pack("<3iII", 100, 77, 4, 1, 0)          # uid 77 has no entity
    r += rec_header(2, 1.0) + struct.pack("<5i6f", 300, 4, -1, 0, 0x10, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0)
    r += rec_header(2, 1.0) + struct.pack("<5i6f", 300, 5, 4, 1, 0x8, 4.0, 5.0, 6.0, 0.0, 0.0, 0.0)
    r += rec_header(12, 1.0) + struct.pack("<3i", 5, 0, 0)
    r += rec_header(12, 2.0) + struct.pack("<3i", 8, 2, 0)                    # feature 8 has no positions
    r += rec_header(5, 2.0) + struct.pack("<i5f", 7, 1.0, 1.0, 1.0, 10.0, 1.0)  # ends at 12
    r += rec_header(4, 2.0) + struct.pack("<6f", 1.0, 2.0, 3.0, 100.0, 0.0, 0.0)  # ends at 4.5
    r += rec_header(6, 2.5) + struct.pack("<3i8f", 66, 12, 1, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 1.0, 2.0)  # ends 3.5
    r += position(3, 3.0, 100, 1, 12.0, 22.0, -502.0, radar=2)
    r += position(1, 3.0, 200, 3, 13.0, 23.0, -503.0)
    r += position(3, 3.5, 100, 2, 31.0, 41.0, -601.0, radar=-1)
    r += position(0, 4.0, 100, 6, 0.0, 0.0, 0.0)                              # third of type 100 (generic)
    r += rec_header(8, 4.0) + struct.pack("<3iff", 100, 1, 2, 0.75, 0.5)
    entries = [(b"", 0), (b"Viper 1-1", 2), (b"Viper 1-2", 2), (b"", 0), (b"", 0), (b"", 0), (b"", 0)]
    r += rec_header(13, 0.0) + struct.pack("<i", len(entries))
    for name, colour in entries:
        r += name.ljust(16, b"\0") + struct.pack("<i", colour)
    return r


def tape_fixture():
    """A tape made by hand: one aircraft with two chained positions and one switch event, one
    feature, one tracer, no feature events, one text event and a callsign table of two entries."""
    n_ent, n_feat, n_pos, n_evt, n_gen, n_fevt, n_text = 1, 1, 3, 1, 1, 0, 1
    off_ent = 80
    off_feat = off_ent + 36 * n_ent
    off_pos = off_feat + 36 * n_feat
    off_evt = off_pos + 57 * n_pos
    off_gen = off_evt + 57 * n_evt
    off_end = off_gen + 65 * n_gen
    off_fevt = off_end + 8 * n_gen
    off_text = off_fevt + 16 * n_fevt
    out = HEADER.pack(0x5045, 3, off_text, n_ent, n_feat, off_ent, off_feat, n_pos, off_pos, off_evt, off_gen,
                      off_end, off_text, off_fevt, n_gen, n_evt, n_text, n_fevt, 1.0, 2.0, 0.0)
    out += ENTITY.pack(1, 100, 1, 4, off_pos, off_evt)
    out += FEATURE.pack(2, 300, 2, -1, 0, 0, off_pos + 57)
    bits = lambda f: struct.unpack("<I", struct.pack("<f", f))[0]
    out += CHAIN.pack(1.0, 0, bits(1.0), bits(2.0), bits(-3.0), 0.1, 0.2, 0.3, -1, off_pos + 114, 0)
    out += CHAIN.pack(1.0, 0, bits(5.0), bits(6.0), bits(0.0), 0.0, 0.0, 0.0, -1, 0, 0)
    out += CHAIN.pack(3.0, 0, bits(4.0), bits(5.0), bits(-6.0), 0.1, 0.2, 0.3, 0, 0, off_pos)
    out += CHAIN.pack(1.5, 1, 4, 1, 0, 0.0, 0.0, 0.0, 0, 0, 0)
    out += GENERAL.pack(4, 0, 2.0, 4.5, 0, 0, 0, 0.0, 1.0, 2.0, 3.0, 100.0, 0.0, 0.0)
    out += struct.pack("<fi", 4.5, 0)
    out += struct.pack("<i", 3600000) + b"00:00".ljust(20, b"\0") + b"Viper 1-1 - fired".ljust(100, b"\0")
    out += struct.pack("<i", 2) + bytes(20) + b"Viper 1-1".ljust(16, b"\0") + struct.pack("<i", 2)
    return out


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    command, path = sys.argv[1], sys.argv[-1]
    if command == "flt":
        print(json.dumps(decode_flt(open(path, "rb").read())))
    elif command == "tape":
        print(json.dumps(decode_tape(open(path, "rb").read())))
    elif command == "links":
        print(compare_links(sys.argv[2], path))
    elif command == "tape-fixture":
        open(path, "wb").write(tape_fixture())
    elif command == "fixture":
        name = sys.argv[2]
        data = small_fixture()
        if name == "cut":
            data = data[:-30]            # inside the callsign list: the list is lost, the rest kept
        elif name == "badtype":
            cut = len(rec_header(11, 0.0)) + 57 + 53
            data = data[:cut] + bytes([15]) + data[cut:]  # an unknown type after three records
        elif name != "small":
            fail("unknown fixture " + name)
        open(path, "wb").write(data)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
