#!/usr/bin/env python3
"""Composes a panel of the sample cockpit from its file and bitmaps: the scene colour (magenta),
then each of the panel's surfaces cut from the surface bitmap and drawn through the template's
palette relit for the level. Usage: cockpit_compose.py DATA PANEL LEVEL OUT.ppm"""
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
Image.fromarray(frame).save(out)
