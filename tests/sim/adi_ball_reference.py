#!/usr/bin/env python3
"""The ADI's ball window rotated by scipy: the template's window (order 0, no reshape) turned by
the roll, compared with our frame inside the span table (rows 0 .. 2r, columns r - b .. r + b).
A pixel of ours counts as different when none of the 3 x 3 neighbours of scipy's pixel has its
colour (an edge of one pixel is allowed). Prints the count.
Usage: adi_ball_reference.py TEMPLATE.ppm FRAME.ppm SRC_LEFT SRC_TOP DST_LEFT DST_TOP SIZE RADIUS SRC_SIZE ROLL"""
import math
import sys

import numpy as np
from PIL import Image
from scipy import ndimage

template = np.array(Image.open(sys.argv[1]).convert("RGB")).astype(np.int64)
frame = np.array(Image.open(sys.argv[2]).convert("RGB")).astype(np.int64)
sl, st, dl, dt, size, radius, ssize = (int(v) for v in sys.argv[3:10])
roll = float(sys.argv[10])
packed = (template[:, :, 0] << 16) | (template[:, :, 1] << 8) | template[:, :, 2]
window = packed[st:st + ssize, sl:sl + ssize]
# The ball turns against the roll: a right bank shows the horizon rising to the left.
turned = ndimage.rotate(window, math.degrees(roll), reshape=False, order=0, mode="nearest")
ours = (frame[:, :, 0] << 16) | (frame[:, :, 1] << 8) | frame[:, :, 2]
bad = 0
for y in range(min(2 * radius, size)):
    b = int(math.sqrt(radius * radius - (y - radius) ** 2))
    for x in range(radius - b, radius + b):
        near = turned[max(0, y - 1):y + 2, max(0, x - 1):x + 2]
        if ours[dt + y, dl + x] not in near:
            bad += 1
print(bad)
