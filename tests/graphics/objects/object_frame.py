#!/usr/bin/env python3
"""Computes the frame a scene of 3D objects should render to, untextured, from the object
database's files read here on their own (the header and level-of-detail tables), with numpy.

  object_frame.py HEADER.HDR OBJECTS.LOD SCENE.txt

The scene, one item a line:
  size W H
  clear R G B
  projection COT_H COT_V SCALE_X SCALE_Y CENTRE_X CENTRE_Y
  light AMBIENT DIFFUSE DX DY DZ
  camera X Y Z  M00 M01 ... M22         (the camera matrix, rows 2 and 3 times the cotangents)
  time CURRENT_MS DELTA_MS
  object ID X Y Z  R00 ... R22  IDENTITY  (drawn in the order given)
  switches V...                         (of the object above)
  dofs ANGLE OFFSET ...

Writes, for each pixel row by row from the top, red, green, blue and a flag: 1 certain, 0 near a
polygon edge, a point or a tie in depth, where the value may fall either way.
"""
import math
import struct
import sys

import numpy as np

EDGE = 0.1         # pixels
DEPTH_TIE = 2e-6   # of the depth buffer's 0..1
FAR = 5000.0       # the depth mapping's far distance (linear up to it)
NEAR_STATES = None

# The untextured table: the drawer and the render state of each primitive type.
FORMS = ["points", "line", "F", "FL", "G", "GL", "TF", "TFL", "TG", "TGL", "TF", "TFL", "TG", "TGL",
         "F", "FL", "G", "GL", "TF", "TFL", "TG", "TGL", "TF", "TFL", "TG", "TGL", "TF", "TF"]
UNTEXTURED_STATE = [0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 14, 14, 15, 15, 14, 14, 15, 15, 14, 14, 15, 15, 0, 14]


class Reader:
    def __init__(self, data, offset=0):
        self.data, self.at = data, offset

    def i32(self):
        v = struct.unpack_from("<i", self.data, self.at)[0]
        self.at += 4
        return v

    def u32(self):
        v = struct.unpack_from("<I", self.data, self.at)[0]
        self.at += 4
        return v

    def f32(self):
        v = struct.unpack_from("<f", self.data, self.at)[0]
        self.at += 4
        return v

    def skip(self, n):
        self.at += n


def read_header(path):
    r = Reader(open(path, "rb").read())
    assert r.u32() == 0x03087000
    colours, lit = r.i32(), r.i32()
    bank = [struct.unpack_from("<4f", r.data, r.at + 16 * k) for k in range(colours)]
    r.skip(16 * colours)
    r.skip(1032 * r.i32())                # palettes
    textures = r.i32()
    r.i32()                               # largest packed size
    r.skip(40 * textures)
    r.i32()                               # largest tag count
    lods = []
    for _ in range(r.i32()):
        flags = struct.unpack_from("<H", r.data, r.at + 6)[0]
        offset, size = struct.unpack_from("<II", r.data, r.at + 12)
        lods.append((flags, offset, size))
        r.skip(20)
    objects = []
    for _ in range(r.i32()):
        radius, *box = struct.unpack_from("<7f", r.data, r.at)
        sets, dynamic = struct.unpack_from("<hh", r.data, r.at + 36)
        nlods, switches, dofs, slots = struct.unpack_from("<4b", r.data, r.at + 40)
        objects.append(dict(radius=radius, box=box, sets=sets, dynamic=dynamic, nlods=nlods, switches=switches,
                            dofs=dofs, slots=slots, refs=[]))
        r.skip(48)
    for o in objects:
        if o["nlods"] == 0:
            continue
        if o["slots"] != 0:
            r.skip(12 * (o["slots"] + o["dynamic"]))
        for _ in range(o["nlods"]):
            n, far = r.i32() >> 1, r.f32()
            o["refs"].append((n if 0 <= n < len(lods) else 0, far))
    return bank, lods, objects


class Block:
    """A level-of-detail block decoded in the order its tags are given."""

    def __init__(self, data):
        r = Reader(data)
        count = r.i32()
        self.tags = [r.i32() for _ in range(count)]
        self.data = data[4 + 4 * count:]
        self.next_tag = 0
        self.root = self.chain(0)[0]

    def i(self, at):
        return struct.unpack_from("<i", self.data, at)[0]

    def f(self, at):
        return struct.unpack_from("<f", self.data, at)[0]

    def floats(self, at, n):
        return list(struct.unpack_from("<%df" % n, self.data, at)) if n > 0 else []

    def ints(self, at, n):
        return list(struct.unpack_from("<%di" % n, self.data, at)) if n > 0 else []

    def chain(self, at):
        nodes = []
        while at >= 0:
            node = self.node(self.tags[self.next_tag], at)
            self.next_tag += 1
            nodes.append(node)
            at = self.i(at + 4)
        for node in reversed(nodes):
            self.children(node)
        return nodes

    def points(self, at, n):
        v = self.floats(at, 3 * n)
        return [tuple(v[3 * k:3 * k + 3]) for k in range(n)]

    def vertices(self, node, at):
        count, dynamic = self.i(at + 12), self.i(at + 16)
        node.update(coords=self.points(self.i(at + 8), count - dynamic), count=count, dynamic=dynamic,
                    first_dynamic=self.i(at + 20), normals=self.points(self.i(at + 24), self.i(at + 28)),
                    child_at=self.i(at + 32))

    def node(self, kind, at):
        node = dict(kind=kind)
        if kind in (1, 2, 4):
            self.vertices(node, at)
        if kind == 2:
            node.update(script=self.i(at + 44))
        elif kind == 3:
            node.update(rotation=self.floats(at + 8, 9), position=self.floats(at + 44, 3), slot=self.i(at + 56))
        elif kind == 4:
            node.update(dof=self.i(at + 36), rotation=self.floats(at + 40, 9), pivot=self.floats(at + 76, 3))
        elif kind == 5:
            node.update(number=self.i(at + 8), children_at=self.ints(self.i(at + 16), self.i(at + 12)))
        elif kind == 6:
            node.update(normal=self.floats(at + 8, 3), d=self.f(at + 20), first_at=self.i(at + 24),
                        second_at=self.i(at + 28))
        elif kind in (7, 9):
            node.update(prim=self.prim(self.i(at + 8)))
        elif kind == 8:
            node.update(front=self.prim(self.i(at + 8)), back=self.prim(self.i(at + 12)))
        elif kind == 10:
            node.update(coords=self.points(self.i(at + 8), self.i(at + 12)), billboard=self.i(at + 16),
                        child_at=self.i(at + 20))
        elif kind == 11:
            node.update(prim=self.prim(self.i(at + 8)), normal=self.floats(at + 12, 3), d=self.f(at + 24),
                        front_colour=self.i(at + 28), back_colour=self.i(at + 32))
        elif kind != 1 and kind != 2:
            raise SystemExit("node type %d" % kind)
        return node

    def children(self, node):
        kind = node["kind"]
        if kind in (1, 2, 4, 10):
            node["child"] = self.chain(node["child_at"])
        elif kind == 5:
            node["children"] = [self.chain(at) for at in node["children_at"]]
        elif kind == 6:
            node["first"] = self.chain(node["first_at"])
            node["second"] = self.chain(node["second_at"])

    def prim(self, at):
        kind, n, vat = self.i(at), self.i(at + 4), self.i(at + 8)
        p = dict(type=kind, xyz=self.ints(vat, n))
        form = FORMS[kind]
        if form in ("points", "line"):
            p["colour"] = self.i(at + 12)
            return p
        p["normal"], p["d"] = self.floats(at + 12, 3), self.f(at + 24)
        word = self.i(at + 28)
        if form in ("G", "GL", "TG", "TGL"):
            p["colours"] = self.ints(word, n)
        else:
            p["colour"] = word
        if form in ("FL", "TFL"):
            p["intensity"] = self.i(at + 32)
        if form in ("GL", "TGL"):
            p["intensities"] = self.ints(self.i(at + 32), n)
        return p


def matrix(nine):
    return np.array(nine, dtype=np.float64).reshape(3, 3)


def channel(v):
    s = v * 255.9
    return 0 if not s > 0 else 255 if s >= 255 else int(s)


def colour_word(v):
    s = v * 255.0
    return 0 if not s > 0 else 255 if s >= 255 else int(s)


def map_depth(d):
    if d <= 0:
        return d
    if d > 300000:
        return 1.0
    if d < FAR:
        return (d - 1) / (2 * FAR - 2)
    return 1 - FAR / (2 * d)


class Frame:
    def __init__(self, scene, bank, lods, objects, lod_bytes):
        self.s, self.bank, self.lods, self.objects, self.lod_bytes = scene, bank, lods, objects, lod_bytes
        w, h = scene["size"]
        self.w, self.h = w, h
        self.rgb = np.zeros((h, w, 3), dtype=np.float64)
        self.rgb[:, :] = scene["clear"]
        self.z = np.ones((h, w))
        self.sure = np.ones((h, w), dtype=bool)
        self.blocks = {}
        ys, xs = np.mgrid[0:h, 0:w]
        self.px, self.py = xs + 0.5, ys + 0.5

    def block(self, n):
        if n not in self.blocks:
            _, offset, size = self.lods[n]
            self.blocks[n] = Block(self.lod_bytes[offset:offset + size])
        return self.blocks[n]

    # The drawing state.
    def draw(self):
        cot_h, cot_v, self.sx, self.sy, self.cx, self.cy = self.s["projection"]
        self.ah = 1 / math.sqrt(1 + cot_h * cot_h)
        self.bh = cot_h * cot_h * self.ah
        self.av = 1 / math.sqrt(1 + cot_v * cot_v)
        self.bv = cot_v * cot_v * self.av
        ambient, diffuse, *direction = self.s["light"]
        self.ambient, self.diffuse = ambient, diffuse
        world_light = diffuse * np.array(direction)
        position, camera = np.array(self.s["camera"][:3]), matrix(self.s["camera"][3:])
        for o in self.s["objects"]:
            self.M, self.T, self.view, self.light = camera, -camera @ position, position, world_light
            self.draw_object(o, matrix(o["rotation"]), np.array(o["position"]))

    def compound(self, r, t):
        self.T = self.T + self.M @ t
        self.M = self.M @ r
        self.view = r.T @ (self.view - t)
        self.light = r.T @ self.light

    def draw_object(self, o, rotation, position):
        saved = (self.M, self.T, self.view, self.light)
        self.compound(rotation, position)
        parent = self.objects[o["id"]]
        chosen = None
        for n, far in reversed(parent["refs"]):
            if self.T[0] > far:
                break
            chosen = n
        if chosen is not None and self.sphere(parent["radius"]) != 255:
            self.instance, self.parent = o, parent
            box = parent["box"]
            self.flat = all(-0.001 < box[k] < 0.001 for k in (4, 5))
            self.verts, self.intensities = [], []
            self.node_list([self.block(chosen).root])
        self.M, self.T, self.view, self.light = saved

    def sphere(self, radius):
        tx, ty, tz = self.T
        kv, kh = radius * (self.av + self.bv), radius * (self.ah + self.bh)
        if tx + tz <= kv:
            return 255 if tx + tz < -kv else 4
        if tx - tz <= kv:
            return 255 if tz - tx > kv else 8
        if tx + ty <= kh:
            return 255 if tx + ty < -kh else 1
        if tx - ty <= kh:
            return 255 if ty - tx > kh else 2
        if tx - radius < 1:
            return 255 if tx + radius < 1 else 16
        return 0

    def side(self, normal, d):
        return float(np.dot(normal, self.view)) + d

    def node_list(self, nodes):
        for node in nodes:
            self.node(node)

    def vertex_node(self, node):
        for n in node["normals"]:
            d = float(np.dot(self.light, n))
            self.intensities.append(self.ambient + d if d > 0 else self.ambient)
        points = list(node["coords"])
        if node["dynamic"]:
            raise SystemExit("no dynamic vertices in these scenes")
        for p in points:
            self.verts.append(self.M @ np.array(p) + self.T)
        self.node_list(node["child"])

    def node(self, node):
        kind = node["kind"]
        if kind == 2:
            if node["script"] == 9:
                self.beacon()
            elif node["script"] == 15:
                self.strobe()
            elif node["script"] != 0:
                raise SystemExit("script %d" % node["script"])
            self.vertex_node(node)
        elif kind == 1:
            self.vertex_node(node)
        elif kind == 3:
            pass  # the scenes attach nothing
        elif kind == 4:
            dofs = self.instance["dofs"]
            if node["dof"] >= self.parent["dofs"] or 2 * node["dof"] + 1 >= len(dofs):
                return
            angle, offset = dofs[2 * node["dof"]], dofs[2 * node["dof"] + 1]
            c, s = math.cos(angle), math.sin(angle)
            r = matrix(node["rotation"]) @ np.array([[1, 0, 0], [0, c, -s], [0, s, c]])
            t = np.array(node["pivot"]) + np.array([offset, 0, 0])
            saved = (self.M, self.T, self.view, self.light, self.verts, self.intensities)
            self.compound(r, t)
            self.verts, self.intensities = [], []
            self.vertex_node(node)
            self.M, self.T, self.view, self.light, self.verts, self.intensities = saved
        elif kind == 5:
            switches = self.instance["switches"]
            if node["number"] >= len(switches):
                return
            mask = switches[node["number"]]
            for i, child in enumerate(node["children"]):
                if i < 32 and mask >> i & 1:
                    saved = (self.verts, self.intensities)
                    self.verts, self.intensities = [], []
                    self.node(child[0])
                    self.verts, self.intensities = saved
        elif kind == 6:
            if self.side(node["normal"], node["d"]) > 0:
                self.node_list(node["first"])
                self.node_list(node["second"])
            else:
                self.node_list(node["second"])
                self.node_list(node["first"])
        elif kind == 7:
            self.prim(node["prim"])
        elif kind == 8:
            front = node["front"]
            self.prim(front if self.side(front["normal"], front["d"]) >= 0 else node["back"])
        elif kind == 9:
            p = node["prim"]
            if self.side(p["normal"], p["d"]) >= 0:
                self.prim(p)
        elif kind == 11:
            p = dict(node["prim"])
            p["colour"] = node["front_colour"] if self.side(node["normal"], node["d"]) >= 0 else node["back_colour"]
            self.prim(p)
        else:
            raise SystemExit("node type %d in a scene" % kind)

    # The scripts the sample models use.
    def beacon(self):
        switches, dofs = self.instance["switches"], self.instance["dofs"]
        a = dofs[0] + 36.0 * self.s["time"][1] * math.pi / 180000
        b = switches[1]
        x, y = self.view[0], self.view[1]
        for k, offset in enumerate((0.0, 2.8797932, 3.403392)):
            beta = a + offset
            xp, yp = x * math.cos(beta) + y * math.sin(beta), y * math.cos(beta) - x * math.sin(beta)
            o = math.atan2(yp, xp)
            first, second, third = 1 << 4 * k, 2 << 4 * k, 4 << 4 * k
            if abs(o) > 0.08726646:
                b &= ~(first | second | third)
            elif o >= 0:
                b |= first
            elif b & third:
                b &= ~second
            else:
                b |= first | second | third
        dofs[0] = math.fmod(a, 2 * math.pi)
        switches[1] = b

    def strobe(self):
        switches = self.instance["switches"]
        if switches[7] == 0:
            return
        period, divisor, steps = self.instance["strobe"]
        offset = self.instance["identity"] % period
        cycle = period + offset // 20
        f = cycle // divisor // steps
        phase = (self.s["time"][0] + offset) % cycle
        switches[7] = 1 << steps if phase > steps * f else 1 << min((phase % (steps * f)) // f, steps - 1)

    def colour(self, c, intensity=None):
        r, g, b, a = self.bank[c]
        if intensity is not None:
            r, g, b = r * intensity, g * intensity, b * intensity
        return (channel(r), channel(g), channel(b))

    def prim(self, p):
        form, n = FORMS[p["type"]], len(p["xyz"])
        if form == "points":
            for v in p["xyz"]:
                self.doubt_point(self.verts[v])
            return
        if form == "line":
            for v in p["xyz"][:2]:
                self.doubt_point(self.verts[v])
            self.doubt_line(self.verts[p["xyz"][0]], self.verts[p["xyz"][1]])
            return
        if UNTEXTURED_STATE[p["type"]] not in (0, 1):
            raise SystemExit("blended type %d in a scene" % p["type"])
        corners = [self.verts[v] for v in p["xyz"]]
        if form in ("F", "TF"):
            colours = [self.colour(p["colour"])] * n
        elif form in ("FL", "TFL"):
            colours = [self.colour(p["colour"], self.intensities[p["intensity"]])] * n
        else:
            raise SystemExit("per-vertex colours in a scene")
        self.polygon(corners, colours)

    # Clipping (against the near plane and the sides of the view volume in camera space, the
    # passes in the order the clip runs them, the result written back from its last vertex) and
    # rasterising.
    @staticmethod
    def flags(v):
        x, y, z = v
        f = 0x10 if x < 1 else 0
        if abs(z) > x:
            f |= 8 if z > x else 4
        if abs(y) > x:
            f |= 2 if y > x else 1
        return f

    @staticmethod
    def range_flags(value, bound):
        return 2 if value > bound else 1 if value < -bound else 0

    def cut(self, p, c, plane):
        (px, py, pz), (cx, cy, cz) = p["v"], c["v"]
        if plane == 0x10:
            t = (1 - px) / (cx - px)
            y, z = py + t * (cy - py), pz + t * (cz - pz)
            f = self.range_flags(y, 1) | (8 if z > 1 else 4 if z < -1 else 0)
            return dict(v=(1.0, y, z), f=f, screen=(y * self.sx + self.cx, z * self.sy + self.cy, 1.0))
        dx, dy, dz = cx - px, cy - py, cz - pz
        t = {1: lambda: (py + px) / (-dx - dy), 2: lambda: (py - px) / (dx - dy),
             4: lambda: (pz + px) / (-dx - dz), 8: lambda: (pz - px) / (dx - dz)}[plane]()
        x, y, z = px + t * dx, py + t * dy, pz + t * dz
        f = self.range_flags(y, x) if plane in (4, 8) else 0
        return dict(v=(x, y, z), f=f, screen=(y / x * self.sx + self.cx, z / x * self.sy + self.cy, x))

    def project(self, v):
        return (v[1] / v[0] * self.sx + self.cx, v[2] / v[0] * self.sy + self.cy, v[0])

    def polygon(self, corners, colours):
        vertices = [dict(v=tuple(c), f=self.flags(c)) for c in corners]
        every, any_ = ~0, 0
        for v in vertices:
            every &= v["f"]
            any_ |= v["f"]
        if every:
            return
        if any_ == 0:
            screen = [self.project(v["v"]) for v in vertices]
        else:
            running = any_
            for plane in (0x10, 8, 4, 2, 1):
                if not running & plane:
                    continue
                out, previous = [], vertices[-1]
                for current in vertices:
                    if bool(previous["f"] & plane) != bool(current["f"] & plane):
                        made = self.cut(previous, current, plane)
                        if plane == 0x10:
                            running |= made["f"]
                        out.append(made)
                    if not current["f"] & plane:
                        out.append(current)
                    previous = current
                vertices = out
                if len(vertices) < 3:
                    return
            vertices.reverse()
            screen = [v.get("screen") or self.project(v["v"]) for v in vertices]
        for k in range(1, len(screen) - 1):
            self.triangle([screen[0], screen[k], screen[k + 1]], colours[0])

    def triangle(self, tri, colour):
        (x0, y0, d0), (x1, y1, d1), (x2, y2, d2) = tri
        area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0)
        if area == 0:
            return
        left, right = max(0, int(math.floor(min(x0, x1, x2))) - 1), min(self.w, int(math.ceil(max(x0, x1, x2))) + 1)
        top, bottom = max(0, int(math.floor(min(y0, y1, y2))) - 1), min(self.h, int(math.ceil(max(y0, y1, y2))) + 1)
        if left >= right or top >= bottom:
            return
        px, py = self.px[top:bottom, left:right], self.py[top:bottom, left:right]
        weights, near_edge = [], np.zeros(px.shape, dtype=bool)
        for (ux, uy), (vx, vy) in (((x1, y1), (x2, y2)), ((x2, y2), (x0, y0)), ((x0, y0), (x1, y1))):
            edge = (vx - ux) * (py - uy) - (vy - uy) * (px - ux)
            weights.append(edge / area)
            length = math.hypot(vx - ux, vy - uy)
            if length > 0:
                near_edge |= np.abs(edge) / length < EDGE
        inside = (weights[0] >= 0) & (weights[1] >= 0) & (weights[2] >= 0)
        z = weights[0] * map_depth(d0) + weights[1] * map_depth(d1) + weights[2] * map_depth(d2)
        region_z = self.z[top:bottom, left:right]
        region_sure = self.sure[top:bottom, left:right]
        region_rgb = self.rgb[top:bottom, left:right]
        tie = np.abs(z - region_z) < DEPTH_TIE
        passes = inside & (np.full(z.shape, True) if self.flat else z <= region_z)
        region_sure &= ~(near_edge | (inside & tie & (not self.flat)))
        region_rgb[passes] = colour
        region_z[passes] = z[passes]

    def doubt_point(self, v):
        if v[0] < 1 or self.flags(v):
            return
        x, y, _ = self.project(v)
        i, j = int(math.floor(x)), int(math.floor(y))
        self.sure[max(0, j - 1):max(0, j + 2), max(0, i - 1):max(0, i + 2)] = False

    def doubt_line(self, a, b):
        for t in np.linspace(0, 1, 64):
            self.doubt_point(a + t * (b - a))


def read_scene(path):
    scene = dict(objects=[])
    for line in open(path):
        words = line.split()
        if not words:
            continue
        word, numbers = words[0], [float(w) for w in words[1:]]
        if word == "size":
            scene["size"] = (int(numbers[0]), int(numbers[1]))
        elif word in ("clear", "projection", "light", "camera"):
            scene[word] = numbers
        elif word == "time":
            scene["time"] = (int(numbers[0]), int(numbers[1]))
        elif word == "object":
            scene["objects"].append(dict(id=int(numbers[0]), position=numbers[1:4], rotation=numbers[4:13],
                                         identity=int(numbers[13]), strobe=(int(numbers[14]), int(numbers[15]), 4),
                                         switches=[], dofs=[]))
        elif word == "switches":
            scene["objects"][-1]["switches"] = [int(n) for n in numbers]
        elif word == "dofs":
            scene["objects"][-1]["dofs"] = numbers
        else:
            raise SystemExit("unknown item " + word)
    return scene


def main(header, lod, scene_path):
    bank, lods, objects = read_header(header)
    frame = Frame(read_scene(scene_path), bank, lods, objects, open(lod, "rb").read())
    frame.draw()
    out = np.zeros((frame.h, frame.w, 4), dtype=np.uint8)
    out[:, :, :3] = np.clip(np.round(frame.rgb), 0, 255).astype(np.uint8)
    out[:, :, 3] = frame.sure.astype(np.uint8)
    sys.stdout.buffer.write(out.tobytes())


if __name__ == "__main__":
    main(*sys.argv[1:4])
