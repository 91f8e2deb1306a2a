"""What the generators share: low-poly meshes, and writers for the formats that a bundle takes.

Space is the game's: left-handed, y up, z forward. Colours are (r, g, b) or (r, g, b, a) from 0 to 1.
"""
import json
import math
import struct
import zlib
from pathlib import Path


def write_bytes(path, data):
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(data)


def write_json(path, document):
    write_bytes(path, json.dumps(document, ensure_ascii=False, separators=(",", ":")).encode())


def png(width, height, pixels, channels=4):
    """`pixels` holds `channels` bytes a pixel (1 grey, 3 RGB, 4 RGBA), row by row from the bottom, as textures count."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    stride = width * channels
    rows = b"".join(b"\0" + bytes(pixels[y * stride:(y + 1) * stride]) for y in reversed(range(height)))
    header = struct.pack(">IIBBBBB", width, height, 8, {1: 0, 3: 2, 4: 6}[channels], 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def rgb(code):
    """The colour written as 0xRRGGBB."""
    return ((code >> 16) / 255, (code >> 8 & 255) / 255, (code & 255) / 255)


def shade(color, factor):
    return tuple(min(channel * factor, 1) for channel in color[:3])


def mix(a, b, share):
    """The colour or point that lies this share of the way from `a` to `b`, and never beyond them."""
    share = min(max(share, 0), 1)
    return tuple(p + (q - p) * share for p, q in zip(a, b))


def face_normal(a, b, c):
    u, v = [b[i] - a[i] for i in range(3)], [c[i] - a[i] for i in range(3)]
    normal = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.hypot(*normal) or 1
    return tuple(part / length for part in normal)


def binary_gltf(mesh, accessors, views, data):
    """A binary glTF file whose scene is one node that shows the mesh, all of whose data is in one buffer."""
    text = json.dumps({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
                       "meshes": [mesh], "accessors": accessors, "bufferViews": views,
                       "buffers": [{"byteLength": len(data)}]}).encode()
    text += b" " * (-len(text) % 4)
    chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN\0") + data
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


class Mesh:
    """Flat-shaded faces with a colour each. A solid stands on the point `at`."""

    def __init__(self):
        self.positions, self.normals, self.colors, self.uvs, self.indices = [], [], [], [], []

    def face(self, corners, color, uvs=None):
        """A convex polygon whose corners run clockwise when seen from the front."""
        first = len(self.positions)
        self.positions += corners
        self.normals += [face_normal(*corners[:3])] * len(corners)
        self.colors += [(*color, 1)[:4]] * len(corners)
        self.uvs += uvs or [(0, 0)] * len(corners)
        for corner in range(1, len(corners) - 1):
            self.indices += [first, first + corner, first + corner + 1]
        return self

    def loft(self, low, high, color):
        """The walls between two rings, clockwise from above, and a lid on the upper one; or a point, for one corner."""
        for i, corner in enumerate(low):
            j = (i + 1) % len(low)
            self.face([corner, low[j], high[j], high[i]] if len(high) > 1 else [corner, low[j], high[0]], color)
        return self.face(high, color) if len(high) > 1 else self

    def box(self, at, size, color):
        return self.loft(rectangle(at, size[0], size[2]), rectangle(raised(at, size[1]), size[0], size[2]), color)

    def cone(self, at, radius, height, color, sides=6, top_radius=0):
        """With a `top_radius` it is cut off, or a column."""
        top = raised(at, height)
        return self.loft(circle(at, radius, sides), circle(top, top_radius, sides) if top_radius else [top], color)

    def roof(self, at, size, color):
        """A saddle roof whose ridge runs along x."""
        a, b, c, d = rectangle(at, size[0], size[2])
        left, right = (a[0], at[1] + size[1], at[2]), (c[0], at[1] + size[1], at[2])
        for corners in ([a, left, right, d], [c, right, left, b], [b, left, a], [d, right, c]):
            self.face(corners, color)
        return self

    def add(self, other, at=(0, 0, 0), yaw=0, scale=1):
        """A copy of another mesh, scaled, turned by `yaw` degrees about y, and moved."""
        sin, cos = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))

        def turned(x, y, z):
            return x * cos + z * sin, y, z * cos - x * sin

        self.indices += [index + len(self.positions) for index in other.indices]
        self.positions += [tuple(p * scale + o for p, o in zip(turned(*point), at)) for point in other.positions]
        self.normals += [turned(*normal) for normal in other.normals]
        self.colors += other.colors
        self.uvs += other.uvs
        return self

    def glb(self):
        """The mesh as binary glTF, which is right-handed and counts v from the top."""
        positions = [(x, y, -z) for x, y, z in self.positions]
        triangles = zip(self.indices[0::3], self.indices[2::3], self.indices[1::3])
        columns = [("VEC3", "f", positions), ("VEC3", "f", [(x, y, -z) for x, y, z in self.normals]),
                   ("VEC4", "f", self.colors), ("VEC2", "f", [(u, 1 - v) for u, v in self.uvs]),
                   ("SCALAR", "I", [(index,) for triangle in triangles for index in triangle])]
        data, views, accessors = b"", [], []
        for kind, code, rows in columns:
            packed = struct.pack(f"<{len(rows) * len(rows[0])}{code}", *(value for row in rows for value in row))
            accessors.append({"bufferView": len(views), "componentType": 5126 if code == "f" else 5125,
                              "count": len(rows), "type": kind})
            views.append({"buffer": 0, "byteOffset": len(data), "byteLength": len(packed)})
            data += packed
        accessors[0].update(min=list(map(min, zip(*positions))), max=list(map(max, zip(*positions))))
        primitive = {"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2, "TEXCOORD_0": 3}, "indices": 4}
        return binary_gltf({"primitives": [primitive]}, accessors, views, data)


class Pennant:
    """A cloth that flies from a pole along x, as a triangle strip on each side. Its one morph target ripples it, and
    the file's default weight says how far, so the loader gives the shape."""

    def __init__(self, length, height, color, ripple, columns=12):
        self.columns, self.color, self.ripple = columns, color, ripple
        # The cloth narrows to a point, and each column's top and bottom take turns in the strip.
        self.corners = []
        for column in range(columns + 1):
            share = column / columns
            x, half = length * share, height * (1 - share) / 2
            self.corners += [(x, half, 0), (x, -half, 0)]
        self.moves = [(0, -0.3 * (x / length) ** 2, math.sin(x * 2.2) * 0.4 * x / length) for x, _, _ in self.corners]

    def glb(self):
        """Binary glTF: two strips without indices, one facing each way, with the target and its weight."""
        def file_space(points):
            return [(x, y, -z) for x, y, z in points]
        sides = []
        for facing in (1, -1):
            # Swapping each top and bottom turns the strip's triangles round.
            order = [i ^ (facing < 0) for i in range(len(self.corners))]
            sides.append(([self.corners[i] for i in order], [self.moves[i] for i in order], (0, 0, -facing)))
        data, views, accessors, primitives = b"", [], [], []

        def add(kind, rows):
            nonlocal data
            packed = struct.pack(f"<{len(rows) * len(rows[0])}f", *(value for row in rows for value in row))
            accessors.append({"bufferView": len(views), "componentType": 5126, "count": len(rows), "type": kind})
            views.append({"buffer": 0, "byteOffset": len(data), "byteLength": len(packed)})
            data += packed
            return len(accessors) - 1

        for corners, moves, normal in sides:
            positions = file_space(corners)
            attributes = {"POSITION": add("VEC3", positions), "NORMAL": add("VEC3", file_space([normal] * len(corners))),
                          "COLOR_0": add("VEC4", [(*self.color, 1)[:4]] * len(corners))}
            accessors[attributes["POSITION"]].update(min=list(map(min, zip(*positions))),
                                                     max=list(map(max, zip(*positions))))
            primitives.append({"attributes": attributes, "mode": 5, "targets": [{"POSITION": add("VEC3", file_space(moves))}]})
        return binary_gltf({"primitives": primitives, "weights": [self.ripple]}, accessors, views, data)


def raised(point, height):
    return point[0], point[1] + height, point[2]


def rectangle(center, width, depth):
    """Level, its corners clockwise from above."""
    x, y, z = center
    return [(x + dx * width / 2, y, z + dz * depth / 2) for dx, dz in ((-1, -1), (-1, 1), (1, 1), (1, -1))]


def circle(center, radius, sides):
    """Level, its corners clockwise from above."""
    x, y, z = center
    angles = (math.tau * side / sides for side in range(sides))
    return [(x + radius * math.sin(angle), y, z + radius * math.cos(angle)) for angle in angles]
