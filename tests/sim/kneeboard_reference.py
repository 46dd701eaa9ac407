"""The kneeboard's map page in numpy (float32, as the program computes it).

  window OWNX OWNY EX EY IMAGEW IMAGEH W H [FLIGHTX FLIGHTY|-] X,Y ...
      prints "zoom centreX centreY halfX halfY kmX kmY" of the map window
  render MAP.raw MAPW MAPH BUFFER.raw W H ZOOM ROW0 COL0
      the buffer (one uint32 palette index a pixel, 0xFFFFFFFF black) must be the map's pixels as
      zoom x zoom blocks cut at the window: np.repeat(np.repeat(map, zoom, 0), zoom, 1); prints "ok"
"""
import sys

import numpy as np

f = np.float32


def window(args):
    own_x, own_y, ex, ey = (f(a) for a in args[0:4])
    image_w, image_h, w, h = (int(a) for a in args[4:8])
    points = [(own_x, own_y)]
    if args[8] != "-":
        points.append((f(args[8]), f(args[9])))
        rest = args[10:]
    else:
        rest = args[9:]
    route = [tuple(f(v) for v in p.split(",")) for p in rest]
    points = [points[0]] + route + points[1:]
    km_x = ex * f(0.0003048) / f(image_h)
    km_y = ey * f(0.0003048) / f(image_w)
    xs = np.array([p[0] for p in points], dtype=f)
    ys = np.array([p[1] for p in points], dtype=f)
    min_x, max_x, min_y, max_y = xs.min(), xs.max(), ys.min(), ys.max()
    cx, cy = (min_x + max_x) * f(0.5), (min_y + max_y) * f(0.5)
    half_y, half_x = (max_y - min_y) * f(0.525), (max_x - min_x) * f(0.525)
    if half_y >= ey:
        half_y = ey - f(1)
    if half_x >= ex:
        half_x = ex - f(1)
    span_y = half_y * f(0.0006096) / km_y
    span_x = half_x * f(0.0006096) / km_x
    candidates = [f(4) * f(h) / f(image_h)]
    if span_y > 0:
        candidates.append(f(w) / span_y)
    if span_x > 0:
        candidates.append(f(h) / span_x)
    zoom = int(np.floor(min(candidates)))
    if zoom < 1:
        zoom, cx, cy = 1, own_x, own_y
    half_y = f(w) * f(0.5) / f(zoom) * km_y * f(3279.98)
    half_x = f(h) * f(0.5) / f(zoom) * km_x * f(3279.98)
    if cy - half_y <= 0:
        cy = half_y + f(0.5)
    if half_y + cy >= ey:
        cy = ey - half_y - f(0.5)
    if cx - half_x <= 0:
        cx = half_x + f(0.5)
    if half_x + cx >= ex:
        cx = ex - half_x - f(0.5)
    print(zoom, repr(float(cx)), repr(float(cy)), repr(float(half_x)), repr(float(half_y)), repr(float(km_x)),
          repr(float(km_y)))


def render(args):
    map_w, map_h = int(args[1]), int(args[2])
    w, h, zoom, row0, col0 = (int(a) for a in args[4:9])
    picture = np.fromfile(args[0], dtype=np.uint8).reshape(map_h, map_w).astype(np.int64)
    buffer = np.fromfile(args[3], dtype=np.uint32).reshape(h, w).astype(np.int64)
    buffer[buffer == 0xFFFFFFFF] = -1
    blocks = np.repeat(np.repeat(picture, zoom, 0), zoom, 1)
    # Black beyond the picture on every side, as far as the window may reach.
    pad = (max(w, h) + abs(row0) + abs(col0)) * zoom
    padded = np.pad(blocks, pad, constant_values=-1)
    top, left = row0 * zoom + pad, col0 * zoom + pad
    expected = padded[top:top + h, left:left + w]
    if not np.array_equal(expected, buffer):
        bad = np.argwhere(expected != buffer)[0]
        print("differs at", bad, "expected", expected[tuple(bad)], "got", buffer[tuple(bad)])
        return
    print("ok")


if __name__ == "__main__":
    {"window": window, "render": render}[sys.argv[1]](sys.argv[2:])
