"""A scene of level land round the origin, with models that stand on it and the shadows that they cast."""
import math
import random
from pathlib import Path

from content import Mesh, circle, png, rectangle, rgb, shade, write_bytes, write_json
from town_models import GRASS, ROAD, SAND, STONE, field, leafy_tree, pine, sheep

SUN_PITCH, SUN_YAW = 42, 40
SUN_MAP_PIXELS = 2048


def span(start, end):
    """The middle, the yaw and the length of what lies along x and should join two points."""
    dx, dz = end[0] - start[0], end[1] - start[1]
    return (start[0] + dx / 2, 0, start[1] + dz / 2), math.degrees(math.atan2(-dz, dx)), math.hypot(dx, dz)


def distance_to_path(x, z, path):
    def to_segment(a, b):
        dx, dz = b[0] - a[0], b[1] - a[1]
        along = min(max(((x - a[0]) * dx + (z - a[1]) * dz) / (dx * dx + dz * dz), 0), 1)
        return math.hypot(x - a[0] - along * dx, z - a[1] - along * dz)

    return min(map(to_segment, path, path[1:]))


class SunMap:
    """Where the sun reaches the ground: every triangle is dropped along the light and painted black."""

    def __init__(self, side):
        self.side, self.pixels = side, bytearray(b"\xff") * SUN_MAP_PIXELS ** 2

    def cast(self, mesh):
        reach, scale = 1 / math.tan(math.radians(SUN_PITCH)), SUN_MAP_PIXELS / self.side
        dx, dz = reach * math.sin(math.radians(SUN_YAW)), reach * math.cos(math.radians(SUN_YAW))
        points = [((x + y * dx) * scale + SUN_MAP_PIXELS / 2, (z + y * dz) * scale + SUN_MAP_PIXELS / 2)
                  for x, y, z in mesh.positions]
        for first in range(0, len(mesh.indices), 3):
            self.paint(*sorted((points[index] for index in mesh.indices[first:first + 3]), key=lambda point: point[1]))

    def paint(self, low, middle, high):
        def crossing(a, b, y):
            return min(max(round(a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1])), 0), SUN_MAP_PIXELS)

        for row in range(max(math.ceil(low[1]), 0), min(math.ceil(high[1]), SUN_MAP_PIXELS)):
            side = (low, middle) if row < middle[1] else (middle, high)
            left, right = sorted((crossing(low, high, row), crossing(*side, row)))
            self.pixels[row * SUN_MAP_PIXELS + left:row * SUN_MAP_PIXELS + right] = bytes(right - left)


class Diorama:
    """Each road is its width and the points it runs through, and each field its middle, width, depth and crop.
    `river_z` tells where the river crosses an x."""

    def __init__(self, scene_id, layer, side, roads=(), fields=(), river_z=None, material="common/shaders#lit.material"):
        self.scene_id, self.layer, self.side, self.material = scene_id, layer, side, material
        self.roads, self.fields, self.river_z = roads, fields, river_z
        self.dice, self.sun_map = random.Random(scene_id), SunMap(side)
        self.meshes, self.groups, self.taken = {}, {}, []
        self.define(pine=pine(), oak=leafy_tree(rgb(0x5DA344)), maple=leafy_tree(rgb(0xE39A3B)), sheep=sheep(),
                    rock=Mesh().cone((0, 0, 0), 1, 0.8, shade(STONE, 0.78), 5, 0.55))
        for number, (x, z, width, depth, crop) in enumerate(fields, 1):
            self.define(**{f"field_{number}": field(width, depth, crop)})
            self.place("Fields", f"Field{number}", f"field_{number}", x, z)

    def define(self, **meshes):
        self.meshes.update(meshes)

    def model(self, name, model, material=None, **fields):
        """An object that shows a model."""
        return {"name": name, "layer": self.layer, **fields,
                "components": [{"type": "MeshFilter", "mesh": f"#{model}.glb"},
                               {"type": "MeshRenderer", "materials": [material or self.material]}]}

    def add(self, group, member):
        self.groups.setdefault(group, []).append(member)
        return member

    def place(self, group, name, model, x, z, yaw=0, scale=1, room=2.4):
        """Stands a model on the land. Nothing grows within `room` of it."""
        self.sun_map.cast(Mesh().add(self.meshes[model], (x, 0, z), yaw, scale))
        self.taken.append((x, z, room))
        return self.add(group, self.model(name, model, position=[round(x, 2), 0, round(z, 2)],
                                          rotation=[0, round(yaw, 1), 0], scale=[round(scale, 2)] * 3))

    def is_free(self, x, z):
        return not (any(abs(x - fx) < w / 2 + 1.5 and abs(z - fz) < d / 2 + 2 for fx, fz, w, d, _ in self.fields)
                    or self.river_z and abs(z - self.river_z(x)) < 5.5
                    or any(distance_to_path(x, z, path) < width / 2 + 2 for width, path in self.roads)
                    or any(math.hypot(x - tx, z - tz) < room for tx, tz, room in self.taken))

    def plant(self, tries, is_wild):
        """Woods, and lone trees and rocks between them, on the free places that `is_wild(x, z)` allows."""
        for _ in range(tries):
            x, z = (self.dice.uniform(-0.47, 0.47) * self.side for _ in range(2))
            woods = math.sin(x / 13 + 1) * math.sin(z / 11 - 0.6) > 0.25
            if (woods or self.dice.random() < 0.12) and is_wild(x, z) and self.is_free(x, z):
                model = self.dice.choice(("pine", "pine", "pine", "oak") if woods else ("oak", "oak", "maple", "rock"))
                self.place("Scenery", model.title(), model, x, z, self.dice.uniform(0, 360), self.dice.uniform(0.8, 1.3))

    def meadow(self):
        """Grass from edge to edge, and the river's banks."""
        mesh, step = Mesh(), 8
        lines = range(-self.side // 2, self.side // 2 + 1, step)
        points = {(x, z): (x + self.dice.uniform(-2.5, 2.5), 0, z + self.dice.uniform(-2.5, 2.5))
                  for x in lines for z in lines}
        for x in lines[:-1]:
            for z in lines[:-1]:
                a, b, c, d = points[x, z], points[x, z + step], points[x + step, z + step], points[x + step, z]
                for triangle in ([a, b, c], [a, c, d]):
                    mesh.face(triangle, shade(GRASS, self.dice.uniform(0.96, 1.04)))
        return self.along_river(mesh, 4.2, 0.03)

    def along_river(self, mesh, half_width, y):
        for x in range(-self.side // 2, self.side // 2, 3):
            corners = [(x, -1), (x, 1), (x + 3, 1), (x + 3, -1)]
            mesh.face([(u, y, self.river_z(u) + side * half_width) for u, side in corners], SAND,
                      [(u, (side + 1) / 2) for u, side in corners])
        return mesh

    def lay(self, ground):
        """Adds the fields' soil and the roads to a level mesh, and makes it the land."""
        for x, z, width, depth, _ in self.fields:
            ground.face(rectangle((x, 0.03, z), width, depth), rgb(0x8F6A42))
        for width, path in self.roads:
            for start, end in zip(path, path[1:]):
                middle, yaw, length = span(start, end)
                ground.add(Mesh().face(rectangle((0, 0.06, 0), length, width), ROAD), middle, yaw)
                ground.face(circle((end[0], 0.06, end[1]), width / 2, 10), ROAD)
        self.define(ground=ground)
        # The ground comes after what stands on it, so that its hidden pixels are never shaded.
        self.add("Land", self.model("Ground", "ground", {
            "type": "Material", "shader": "common/shaders#ground.shader", "renderQueue": 2100,
            "values": {"_SunMap": "#sun_map.png", "_SunMapSide": self.side}}))
        if self.river_z:
            self.define(river=self.along_river(Mesh(), 3.1, 0.1))
            self.add("Land", self.model("River", "river", {"type": "Material", "shader": "common/shaders#water.shader"}))

    def write(self, source, others=()):
        """`others` are further objects for the top of the scene."""
        folder = Path(source) / f"scenes/{self.scene_id}"
        for name, mesh in self.meshes.items():
            write_bytes(folder / f"{name}.glb", mesh.glb())
        write_bytes(folder / "sun_map.png", png(SUN_MAP_PIXELS, SUN_MAP_PIXELS, self.sun_map.pixels, 1))
        sun = {"name": "Sun", "rotation": [SUN_PITCH, SUN_YAW, 0],
               "components": [{"type": "Light", "color": [1, 0.92, 0.76, 1], "intensity": 0.72}]}
        groups = [{"name": name, "layer": self.layer, "children": members} for name, members in self.groups.items()]
        write_json(folder / f"{self.scene_id}.scene", {"type": "Scene", "objects": [sun, *groups, *others]})
