#!/usr/bin/env python3
"""Composes a panel of the sample cockpit from its file and bitmaps: the scene colour (magenta),
then each of the panel's surfaces cut from the surface bitmap and drawn through the template's
palette relit for the level, then the instruments the software blit copies from the template as
the first update leaves them without a player vehicle or callbacks: counters at zero, tapes at
their value 0 clamped into range, the ADI ball level inside its circle, the HSI's compass card at
heading 0 inside its circle (lights stay dark).
Usage: cockpit_compose.py DATA PANEL LEVEL OUT.ppm"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cockpit_file_peer as peer  # noqa: E402

data, panel_id, level, out = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
folder = os.path.join(data, "Art", "ckptart", "Res_1024", "V16A50", "Default")
_, records = peer.read_file(open(os.path.join(folder, "bcockpit.dat"), "rb").read())
manager = next(r for k, r in records if k == 1)
bitmap = next(r for k, r in records if k == 17)
surfaces = {r["id"]: r for k, r in records if k == 2}
panel = next(r for k, r in records if k == 10 and r["id"] == panel_id)

template = Image.open(os.path.join(folder, manager["template"]))
palette = np.array(template.getpalette()[:768], dtype=np.int64).reshape(256, 3)
m = int(np.round(np.float32(level) * np.float64(65536)))
lit = palette.copy()
lit[1:208] = (palette[1:208] * m) >> 16
art = np.array(Image.open(os.path.join(folder, bitmap["name"])))

frame = np.zeros((768, 1024, 3), dtype=np.uint8)
frame[:, :] = (255, 0, 255)
ox, oy = panel["offset"]
for sid, skip, transparency, (top, bottom, left, right) in panel["surfaces"]:
    if skip:
        continue
    st, sb, sl, sr = surfaces[sid]["source"]
    piece = art[st:sb + 1, sl:sr + 1]
    colours = lit[piece].astype(np.uint8)
    region = frame[top + oy:bottom + oy + 1, left + ox:right + ox + 1]
    if transparency == 1:
        keep = piece != 0
        region[keep] = colours[keep]
    else:
        region[:, :] = colours

tmpl = np.array(template)
by_id = {r["id"]: (k, r) for k, r in records if k in (4, 7, 8, 11, 15)}


def paint(src_top, src_left, pixels, top, left):
    h, w = pixels.shape
    frame[top:top + h, left:left + w] = lit[pixels].astype(np.uint8)


for oid in panel["objects"]:
    if oid not in by_id:
        continue
    kind, r = by_id[oid]
    if kind == 7:
        vt, vb, vl, vr = r["values"][0]
        for dt, db, dl, dr in r["dests"]:
            paint(vt, vl, tmpl[vt:vb, vl:vr], dt + oy, dl + ox)
    elif kind == 11:
        lo, hi = np.float32(r["range"][0]), np.float32(r["range"][1])
        for (st, sb, sl, sr), (wt, wb, wl, wr), mn, mx in zip(r["sources"], r["dests"], r["mins"], r["maxs"]):
            slope = (np.float32(mx) - np.float32(mn)) / (hi - lo)
            pos = int(slope * np.float32(min(max(0.0, lo), hi)) + (np.float32(mx) - slope * hi) + np.float32(r["a"]))
            half = (wb - wt + 1) // 2 if r["orientation"] != 1 else (wr - wl + 1) // 2
            top, bottom = max(pos - half, st), min(pos + half, sb)
            paint(top, sl, tmpl[top:bottom, sl:sr], wt + oy + (top - (pos - half)), wl + ox)
    elif kind == 15:
        (at, ab, al, ar), _, (dt, db, dl, dr) = r["abd"]
        half, radius = (ab - at + 1) // 2, (max(dr - dl + 1, db - dt + 1) + 1) // 2
        top = half + at - radius
        for y in range(db - dt + 1):
            if y >= 2 * radius:
                continue
            b = int(np.sqrt(np.float32(radius * radius - (y - radius) ** 2)))
            for x in range(radius - b, radius + b):
                frame[dt + oy + y, dl + ox + x] = lit[tmpl[top + y, al + x]]
    elif kind == 8:
        dt, db, dl, dr = r["b"]
        et, eb, el, er = r["def"][1]
        radius = (max(er - el, eb - et) + 1) // 2
        for y in range(min(db - dt + 1, 2 * radius)):
            b = int(np.sqrt(np.float32(radius * radius - (y - radius) ** 2)))
            for x in range(radius - b, radius + b):
                frame[dt + oy + y, dl + ox + x] = lit[tmpl[et + y, el + x]]
Image.fromarray(frame).save(out)
