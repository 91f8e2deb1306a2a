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


class GltfBuffer:
    """The data of a binary glTF file in one buffer, an accessor and a view for each list of rows."""

    def __init__(self):
        self.data, self.views, self.accessors = b"", [], []

    def add(self, kind, code, rows, bounds=False):
        """The accessor of the rows, of floats ("f") or of unsigned whole numbers ("I"); `bounds` adds their least and
        greatest, which positions need."""
        packed = struct.pack(f"<{len(rows) * len(rows[0])}{code}", *(value for row in rows for value in row))
        accessor = {"bufferView": len(self.views), "componentType": 5126 if code == "f" else 5125, "count": len(rows),
                    "type": kind}
        if bounds:
            accessor.update(min=list(map(min, zip(*rows))), max=list(map(max, zip(*rows))))
        self.accessors.append(accessor)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(packed)})
        self.data += packed
        return len(self.accessors) - 1

    def glb(self, mesh):
        """A binary glTF file whose scene is one node that shows the mesh."""
        text = json.dumps({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
                           "meshes": [mesh], "accessors": self.accessors, "bufferViews": self.views,
                           "buffers": [{"byteLength": len(self.data)}]}).encode()
        text += b" " * (-len(text) % 4)
        chunks = (struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.data), b"BIN\0") +
                  self.data)
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def file_space(points):
    """Points or directions in glTF's right-handed space."""
    return [(x, y, -z) for x, y, z in points]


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
        triangles = zip(self.indices[0::3], self.indices[2::3], self.indices[1::3])
        buffer = GltfBuffer()
        attributes = {"POSITION": buffer.add("VEC3", "f", file_space(self.positions), bounds=True),
                      "NORMAL": buffer.add("VEC3", "f", file_space(self.normals)),
                      "COLOR_0": buffer.add("VEC4", "f", self.colors),
                      "TEXCOORD_0": buffer.add("VEC2", "f", [(u, 1 - v) for u, v in self.uvs])}
        indices = buffer.add("SCALAR", "I", [(index,) for triangle in triangles for index in triangle])
        return buffer.glb({"primitives": [{"attributes": attributes, "indices": indices}]})


class Pennant:
    """A cloth that flies from a pole along x, as a triangle strip on each side. Its one morph target ripples it, and
    the file's default weight says how far, so the loader gives the shape."""

    def __init__(self, length, height, color, ripple, columns=12):
        self.color, self.ripple = color, ripple
        # The cloth narrows to a point, and each column's top and bottom take turns in the strip.
        self.corners = []
        for column in range(columns + 1):
            share = column / columns
            x, half = length * share, height * (1 - share) / 2
            self.corners += [(x, half, 0), (x, -half, 0)]
        self.moves = [(0, -0.3 * (x / length) ** 2, math.sin(x * 2.2) * 0.4 * x / length) for x, _, _ in self.corners]

    def glb(self):
        """Binary glTF: two strips without indices, one facing each way, with the target and its weight."""
        buffer, primitives = GltfBuffer(), []
        for facing in (1, -1):
            # Swapping each top and bottom turns the strip's triangles round.
            order = [i ^ (facing < 0) for i in range(len(self.corners))]
            corners = [self.corners[i] for i in order]
            attributes = {"POSITION": buffer.add("VEC3", "f", file_space(corners), bounds=True),
                          "NORMAL": buffer.add("VEC3", "f", file_space([(0, 0, -facing)] * len(corners))),
                          "COLOR_0": buffer.add("VEC4", "f", [(*self.color, 1)[:4]] * len(corners))}
            target = {"POSITION": buffer.add("VEC3", "f", file_space([self.moves[i] for i in order]))}
            primitives.append({"attributes": attributes, "mode": 5, "targets": [target]})
        return buffer.glb({"primitives": primitives, "weights": [self.ripple]})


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
