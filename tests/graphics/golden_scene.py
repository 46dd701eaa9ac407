#!/usr/bin/env python3
"""Computes the image a scene should render to, from closed-form shapes.

Reads a scene description (one item a line, see below) and writes to standard output, for each
pixel row by row from the top, four bytes: red, green, blue and 1 where the pixel is certain,
0 where it lies too close to an edge or a texel boundary for the value to be fixed.

Coordinates are the rendering device's: pixel (i, j) is sampled at (i, j) for primitives given
"as passed" and at (i + 0.5, j + 0.5) for those whose coordinates the context moves by half a
pixel. Colours are 0..255.

  size W H
  clear R G B
  fogcolour R G B
  texture N                           followed by N*N lines "R G B A", rows from the top
  tri flat|gouraud  (X Y R G B) x3    as passed; flat takes the first vertex's colour
  texquad (X Y W U V) x4              half-pixel moved; fan 0-1-2, 0-2-3; perspective-correct by
                                      1/W; nearest texel, wrapped; texels of alpha 0 are not drawn
  fogquad R G B (X Y F) x4            half-pixel moved; fog factor F from 1 (none) to 0 (all fog)
  blend Z R G B A X0 Y0 X1 Y1         as passed; drawn after everything else, far (high Z) first,
                                      equal Z in the order given; colour = A src + (1 - A) dst
  line X0 Y0 X1 Y1 R G B              as passed, horizontal or vertical; the last pixel is not drawn
  point X Y R G B                     as passed
"""
import math
import sys

EDGE = 0.05     # pixels: samples this close to an edge may fall either way
TEXEL = 0.05    # texels: samples this close to a texel boundary may fall either way


class Image:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rgb = [[(0, 0, 0)] * width for _ in range(height)]
        self.care = [[True] * width for _ in range(height)]

    def put(self, x, y, rgb, certain=True):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rgb[y][x] = tuple(max(0, min(255, int(round(c)))) for c in rgb)
            self.care[y][x] = certain

    def doubt(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.care[y][x] = False


def barycentric(p, a, b, c):
    """Barycentric weights of p in triangle abc and the least distance of p to its edges."""
    area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    if area == 0:
        return None, 0.0
    weights, distance = [], float("inf")
    for (u, v, w) in ((b, c, a), (c, a, b), (a, b, c)):
        edge = (v[0] - u[0]) * (p[1] - u[1]) - (v[1] - u[1]) * (p[0] - u[0])
        weights.append(edge / area)
        length = math.hypot(v[0] - u[0], v[1] - u[1])
        distance = min(distance, abs(edge) / length)
    return weights, distance


def cover(image, corners, offset, shade):
    """Calls shade(weights) for each pixel inside the triangle; doubts pixels near its edges."""
    xs = [c[0] for c in corners]
    ys = [c[1] for c in corners]
    for y in range(max(0, int(min(ys)) - 1), min(image.height, int(max(ys)) + 2)):
        for x in range(max(0, int(min(xs)) - 1), min(image.width, int(max(xs)) + 2)):
            weights, distance = barycentric((x + offset, y + offset), *corners)
            if weights is None:
                continue
            inside = all(w >= 0 for w in weights)
            if distance < EDGE:
                image.doubt(x, y)
            elif inside:
                shade(x, y, weights)


def triangle(image, mode, vertices):
    corners = [(v[0], v[1]) for v in vertices]

    def shade(x, y, w):
        if mode == "flat":
            image.put(x, y, vertices[0][2:5])
        else:
            image.put(x, y, [sum(w[k] * vertices[k][2 + c] for k in range(3)) for c in range(3)])

    cover(image, corners, 0.0, shade)


def near_boundary(value):
    fraction = value - math.floor(value)
    return fraction < TEXEL or fraction > 1.0 - TEXEL


def textured_quad(image, texture, size, vertices):
    for tri in ((0, 1, 2), (0, 2, 3)):
        vs = [vertices[k] for k in tri]

        def shade(x, y, w, vs=vs):
            q = [w[k] / vs[k][2] for k in range(3)]
            total = sum(q)
            u = sum(q[k] * vs[k][3] for k in range(3)) / total * size
            v = sum(q[k] * vs[k][4] for k in range(3)) / total * size
            texel = texture[int(math.floor(v)) % size][int(math.floor(u)) % size]
            certain = not (near_boundary(u) or near_boundary(v))
            if texel[3] == 0:
                if not certain:
                    image.doubt(x, y)
                return
            image.put(x, y, texel[:3], certain)

        cover(image, [(v[0], v[1]) for v in vs], 0.5, shade)


def fog_quad(image, colour, fog, vertices):
    for tri in ((0, 1, 2), (0, 2, 3)):
        vs = [vertices[k] for k in tri]

        def shade(x, y, w, vs=vs):
            f = sum(w[k] * vs[k][2] for k in range(3))
            image.put(x, y, [f * colour[c] + (1 - f) * fog[c] for c in range(3)])

        cover(image, [(v[0], v[1]) for v in vs], 0.5, shade)


def blend_quads(image, quads):
    # Far to near; Python's sort is stable, so equal depths keep their order.
    for z, r, g, b, a, x0, y0, x1, y1 in sorted(quads, key=lambda q: -q[0]):
        alpha = a / 255.0
        corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        for tri in ((0, 1, 2), (0, 2, 3)):
            def shade(x, y, w):
                dst = image.rgb[y][x]
                image.put(x, y, [alpha * s + (1 - alpha) * d for s, d in zip((r, g, b), dst)], image.care[y][x])

            cover(image, [corners[k] for k in tri], 0.0, shade)


def line(image, x0, y0, x1, y1, rgb):
    if y0 == y1:
        step = 1 if x1 > x0 else -1
        for x in range(int(x0), int(x1), step):
            image.put(x, int(y0), rgb)
        for x in (int(x0), int(x1) - step, int(x1)):
            image.doubt(x, int(y0))
    else:
        step = 1 if y1 > y0 else -1
        for y in range(int(y0), int(y1), step):
            image.put(int(x0), y, rgb)
        for y in (int(y0), int(y1) - step, int(y1)):
            image.doubt(int(x0), y)


def main(path):
    lines = [l.split() for l in open(path) if l.strip() and not l.startswith("#")]
    image, fog, texture, size, quads = None, (0, 0, 0), None, 0, []
    i = 0
    while i < len(lines):
        word, args = lines[i][0], lines[i][1:]
        numbers = [float(a) for a in args if a not in ("flat", "gouraud")]
        i += 1
        if word == "size":
            image = Image(int(numbers[0]), int(numbers[1]))
        elif word == "clear":
            for y in range(image.height):
                for x in range(image.width):
                    image.put(x, y, numbers)
        elif word == "fogcolour":
            fog = numbers
        elif word == "texture":
            size = int(numbers[0])
            texels = [[int(v) for v in lines[i + k]] for k in range(size * size)]
            texture = [texels[row * size:(row + 1) * size] for row in range(size)]
            i += size * size
        elif word == "tri":
            triangle(image, args[0], [numbers[k * 5:(k + 1) * 5] for k in range(3)])
        elif word == "texquad":
            textured_quad(image, texture, size, [numbers[k * 5:(k + 1) * 5] for k in range(4)])
        elif word == "fogquad":
            fog_quad(image, numbers[0:3], fog, [numbers[3 + k * 3:3 + (k + 1) * 3] for k in range(4)])
        elif word == "blend":
            quads.append(numbers)
        elif word == "line":
            line(image, *numbers[0:4], numbers[4:7])
        elif word == "point":
            image.put(int(numbers[0]), int(numbers[1]), numbers[2:5])
        else:
            raise SystemExit("unknown item " + word)
    blend_quads(image, quads)
    out = bytearray()
    for y in range(image.height):
        for x in range(image.width):
            out.extend(image.rgb[y][x])
            out.append(1 if image.care[y][x] else 0)
    sys.stdout.buffer.write(bytes(out))


if __name__ == "__main__":
    main(sys.argv[1])
