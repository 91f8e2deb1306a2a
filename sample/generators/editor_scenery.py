"""Writes the scenery bundle of the sample editor project: `editor_scenery.py FILE`.

Map 2001 is an island, laid out from a few square tiles whose edges are all meadow.
"""
import json
import math
import random
import sys
import zipfile

from content import Mesh, circle, rectangle, rgb, shade
from world_props import boulder, broadleaf, castle, field, house, joined, mountain, pine

MAP_ID, MAP_SIDE, TILE_SIDE, PATCH_SIDE = 2001, 1500, 60, 3
GRASS, SAND, WATER, ROAD = rgb(0x7FB069), rgb(0xE3D3A0), rgb(0x4E9BCB), rgb(0xC7AE83)
# The cells lie just above the height 0, so everything flat lies below it.
SEA_LEVEL, BEACH_LEVEL, GRASS_LEVEL, BANK_LEVEL, POND_LEVEL = -0.12, -0.09, -0.06, -0.04, -0.02

SHADER = """@name Scenery
@pass
@vertex
#include "lighting.glsl"
out vec3 color;
void main() {
    color = vertexColor.rgb * Lighting(WorldNormal(vertexNormal), 1.0);
    gl_Position = ClipPosition(vertexPosition);
}
@fragment
in vec3 color;
void main() { fragmentColor = vec4(color, 1.0); }
"""


class Tile:
    """A meadow, on which nothing is scattered where something already stands."""

    def __init__(self, seed):
        self.dice, self.mesh, self.taken = random.Random(seed), Mesh(), []
        for x in range(0, TILE_SIDE, PATCH_SIDE):
            for z in range(0, TILE_SIDE, PATCH_SIDE):
                a, b, c, d = rectangle((x + PATCH_SIDE / 2, GRASS_LEVEL, z + PATCH_SIDE / 2), PATCH_SIDE, PATCH_SIDE)
                for corners in ([a, b, c], [a, c, d]):
                    self.mesh.face(corners, shade(GRASS, self.dice.uniform(0.97, 1.03)))

    def put(self, solids, x, z, radius, yaw=0, scale=1):
        self.mesh.add(joined(solids), (x, GRASS_LEVEL, z), yaw, scale)
        self.taken.append((x, z, radius))
        return self

    def pond(self, x, z, radius):
        self.mesh.face(circle((x, BANK_LEVEL, z), radius + 0.7, 14), SAND)
        self.mesh.face(circle((x, POND_LEVEL, z), radius, 14), WATER)
        self.taken.append((x, z, radius + 1))
        return self

    def road(self, x, from_z, to_z):
        self.mesh.face(rectangle((x, BANK_LEVEL, (from_z + to_z) / 2), 1.4, to_z - from_z), ROAD)
        self.taken += [(x, z, 1) for z in range(from_z, to_z + 1)]
        return self

    def trees(self, count):
        for _ in range(count):
            x, z = self.dice.uniform(1, TILE_SIDE - 1), self.dice.uniform(1, TILE_SIDE - 1)
            if all(math.hypot(x - at_x, z - at_z) > radius + 0.8 for at_x, at_z, radius in self.taken):
                kind = self.dice.choice([pine(), pine(), broadleaf(rgb(0x5FA14E)), broadleaf(rgb(0xD9A441)), boulder()])
                self.put(kind, x, z, 0.6, self.dice.uniform(0, 360), self.dice.uniform(0.6, 0.9))
        return self.mesh


def village():
    tile = Tile(1).pond(7, 18, 3.5).road(16, 2, 17).put(castle(rgb(0x3F6FB5)), 16, 20, 4, scale=0.8)
    for x, z in ((13, 8), (13, 12), (19, 10), (19, 14)):
        tile.put(house(rgb(0xC4573C)), x, z, 1.4, 90)
    return tile.put(field(), 23, 10, 2.4).put(field(), 23, 14, 2.4).trees(150)


def meshes():
    middle = MAP_SIDE / 2
    coast = Mesh().face(rectangle((middle, SEA_LEVEL, middle), MAP_SIDE + 400, MAP_SIDE + 400), WATER)
    coast.face(rectangle((middle, BEACH_LEVEL, middle), MAP_SIDE + 4, MAP_SIDE + 4), SAND)
    return {"coast": coast, "village": village(), "meadow": Tile(2).trees(50), "forest": Tile(3).trees(320),
            "lakes": Tile(4).pond(20, 22, 11).pond(44, 42, 7).trees(90), "peaks": joined(mountain(7))}


def placed(name, x=0, z=0):
    return {"name": name, "position": [x, 0, z], "components": [
        {"type": "MeshFilter", "mesh": f"#{name}.glb"}, {"type": "MeshRenderer", "materials": ["#scenery.material"]}]}


def container():
    dice, land, peaks = random.Random(MAP_ID), [placed("coast")], []
    for x in range(0, MAP_SIDE, TILE_SIDE):
        for z in range(0, MAP_SIDE, TILE_SIDE):
            name = dice.choice(["meadow", "meadow", "forest", "forest", "lakes", "village"]) if x or z else "village"
            land.append(placed(name, x, z))
            if name == "meadow":
                peaks.append(placed("peaks", x + dice.randint(12, 48), z + dice.randint(12, 48)))
    return {"type": "Template", "object": {"name": "container", "children": [
        {"name": f"80yuansu_{MAP_ID}", "active": False, "children": land},
        {"name": f"Mountain_{MAP_ID}", "active": False, "children": peaks}]}}


def main(path):
    with zipfile.ZipFile(path, "w") as bundle:
        bundle.writestr("container.template", json.dumps(container()))
        bundle.writestr("scenery.shader", SHADER)
        bundle.writestr("scenery.material", json.dumps({"type": "Material", "shader": "#scenery.shader"}))
        for name, mesh in meshes().items():
            bundle.writestr(f"{name}.glb", mesh.glb())


if __name__ == "__main__":
    main(sys.argv[1])
