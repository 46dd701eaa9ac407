#!/usr/bin/env python3
"""The cockpit's relit palette computed with numpy from the same input palette; compares each line
of the file (level, night-vision flag, 256 colours) and exits non-zero on any difference."""
import sys

import numpy as np

i = np.arange(256, dtype=np.int64)
palette = np.uint32(0xFF000000) | ((i * 7) & 0xFF) << 16 | ((i * 13) & 0xFF) << 8 | i
r, g, b = palette & 0xFF, (palette >> 8) & 0xFF, (palette >> 16) & 0xFF

bad = 0
for line in open(sys.argv[1]):
    fields = line.split()
    level, nvg = float(np.float32(fields[0])), fields[1] == "1"
    got = np.array([int(v) for v in fields[2:]], dtype=np.int64)
    if nvg:
        level = 0.703125
    m = int(np.round(np.float32(level) * np.float64(65536)))
    dim = (i >= 1) & (i <= 207)
    rr, gg, bb = (np.where(dim, (c * m) >> 16, c) for c in (r, g, b))
    if nvg:
        gg = np.floor(0.299 * rr + 0.587 * gg + 0.114 * bb).astype(np.int64)
        rr = np.zeros_like(rr)
        bb = np.zeros_like(bb)
    want = (palette & 0xFF000000) | np.minimum(bb, 255) << 16 | np.minimum(gg, 255) << 8 | np.minimum(rr, 255)
    want[0] = palette[0]
    diff = np.nonzero(want != got)[0]
    if diff.size:
        bad += 1
        k = diff[0]
        print("level %s nvg %s: entry %d is %08x, numpy gives %08x" % (fields[0], nvg, k, got[k], want[k]))
sys.exit(1 if bad else 0)
