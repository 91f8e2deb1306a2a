"""Scene 1001: a walled town by a river, with its middle at the origin. It is made to be seen from the south."""
import math
import random
import sys
from pathlib import Path

from content import Mesh, circle, png, raised, rectangle, rgb, shade, write_bytes, write_json

LAND_SIDE = 240
SUN_PITCH, SUN_YAW = 42, 40
SUN_MAP_PIXELS = 2048

GRASS, SAND, ROAD, PAVING = rgb(0x86B552), rgb(0xD9C992), rgb(0xC9AD78), rgb(0xC4BBA8)
STONE, PLASTER, TIMBER, DARK = rgb(0xCFC9BC), rgb(0xF5EAD0), rgb(0x7A5333), rgb(0x3A3340)
TILES, SLATE, THATCH, GOLD = rgb(0xCF5B3F), rgb(0x4A6FA8), rgb(0xD9AE55), rgb(0xF5C542)

# The corners of the town wall, clockwise from above. The gate stands between the last and the first.
WALL = [(-3.5, -15), (-17, -15), (-26, -6), (-26, 9), (-15, 19), (15, 19), (26, 9), (26, -6), (17, -15), (3.5, -15)]
# Each road is its width and the points it runs through.
ROADS = [(3.4, [(0, 6), (0, -33)]), (2.4, [(-23, -3), (23, -3)]), (1.8, [(-14, -12), (-14, 14)]),
         (1.8, [(14, -12), (14, 14)]), (3, [(0, -33), (-14, -36), (-44, -37), (-80, -52), (-120, -56)]),
         (3, [(0, -33), (18, -38), (50, -36), (84, -44), (120, -40)]), (2, [(26, -3), (36, -3), (39, 16), (52, 40)])]
# Middle, width, depth and crop.
FIELDS = [(-37, -4, 13, 10, 0xE3BE4F), (-38, 8, 14, 9, 0x5F9E3F), (-52, 3, 11, 15, 0xD9A23F),
          (47, -5, 13, 9, 0xE3BE4F), (49, 7, 14, 10, 0x9C7BC4), (-15, -45, 16, 10, 0xE3BE4F),
          (-33, -45, 14, 9, 0x5F9E3F), (22, -46, 17, 9, 0xD9A23F)]


def river_z(x):
    return -23.5 + 3 * math.sin(x / 15) + 2 * math.sin(x / 37)


def windows(mesh, xs, y, z, height=0.7):
    for x in xs:
        mesh.box((x, y, z), (0.5, height, 0.12), DARK)
    return mesh


def flag(mesh, at):
    x, y, z = raised(at, 1.9)
    cloth = [(x, y - 0.9, z), (x, y, z), (x + 1.7, y - 0.45, z - 0.3)]
    return mesh.box(at, (0.12, 2, 0.12), TIMBER).face(cloth, GOLD).face(cloth[::-1], GOLD)


def pitched_roof(mesh, y, width, depth, height, color):
    """Eaves that overhang, above gables of plaster."""
    mesh.roof((0, y, 0), (width, height, depth), PLASTER)
    x, z, low, high = width / 2 + 0.3, depth / 2 + 0.35, y - 0.2, y + height + 0.15
    mesh.face([(-x, low, -z), (-x, high, 0), (x, high, 0), (x, low, -z)], color)
    mesh.face([(x, low, z), (x, high, 0), (-x, high, 0), (-x, low, z)], color)
    return mesh.box((0, high - 0.12, 0), (2 * x, 0.2, 0.25), shade(color, 0.8))


def house(width, height, roof):
    depth = 2.8
    mesh = Mesh().box((0, 0, 0), (width + 0.1, 0.4, depth + 0.1), shade(STONE, 0.8))
    mesh.box((0, 0, 0), (width, height, depth), PLASTER).box((0, 0, -depth / 2), (0.7, 1.3, 0.2), TIMBER)
    for x, _, z in rectangle((0, 0, 0), width, depth):
        mesh.box((x, 0, z), (0.22, height, 0.22), TIMBER)
    windows(mesh, (-width * 0.3, width * 0.3), 0.7, -depth / 2, 0.6)
    if height > 3:
        mesh.box((0, 1.7, 0), (width + 0.12, 0.18, depth + 0.12), TIMBER)
        windows(mesh, (-width * 0.3, 0, width * 0.3), 2.1, -depth / 2, 0.6)
    mesh.box((width * 0.28, height, 0.5), (0.5, 2, 0.5), shade(STONE, 0.85))
    return pitched_roof(mesh, height, width, depth, 1.5, roof)


def tower(radius, height, roof):
    mesh = Mesh().cone((0, 0, 0), radius * 1.12, height, STONE, 10, radius)
    mesh.cone((0, height - 0.7, 0), radius * 1.2, 0.7, shade(STONE, 1.08), 10, radius * 1.2)
    mesh.cone((0, height, 0), radius * 1.35, radius * 2, roof, 10)
    return windows(mesh, (0,), height * 0.55, -radius * 1.05)


def battlements(mesh, y, width, depth):
    count = round(width / 1.3)
    for i in range(count):
        for z in (0.15 - depth / 2, depth / 2 - 0.15):
            mesh.box(((i + 0.5) * width / count - width / 2, y, z), (0.7, 0.55, 0.3), shade(STONE, 1.08))
    return mesh


def wall(length):
    return battlements(Mesh().box((0, 0, 0), (length, 2.8, 1.5), shade(STONE, 0.95)), 2.8, length, 1.5)


def archway(mesh, z, width, height, y=0):
    angles = (step * math.pi / 6 for step in range(7))
    arc = [(-math.cos(angle) * width / 2, y + height + math.sin(angle) * width / 2, z) for angle in angles]
    return mesh.face([(-width / 2, y, z), *arc, (width / 2, y, z)], shade(TIMBER, 0.75))


def gate():
    mesh = battlements(Mesh().box((0, 0, 0), (5, 4.4, 2.4), STONE), 4.4, 5, 2.4)
    return archway(mesh, -1.25, 2.6, 2)


def keep():
    mesh = Mesh().box((0, 0, 0), (14, 0.8, 10), shade(STONE, 0.85)).box((0, 0, -5.5), (4, 0.4, 1.4), shade(STONE, 0.9))
    battlements(mesh.box((0, 0, 0), (10, 5.6, 6.5), STONE), 5.6, 10, 6.5)
    hall = windows(Mesh().box((0, 0, 0), (5, 8.4, 3.6), shade(STONE, 1.05)), (-1.4, 0, 1.4), 6.5, -1.8, 1)
    mesh.add(flag(pitched_roof(hall, 8.4, 5, 3.6, 2.2, SLATE), (0, 10.6, 0)), (0, 0, 0.6))
    for x, _, z in rectangle((0, 0, 0), 10, 6.5):
        mesh.add(tower(1.3, 7, SLATE), (x, 0, z))
    for x in (-2.2, 2.2):
        mesh.box((x, 2.4, -3.3), (0.9, 2.6, 0.1), TILES).box((x, 3.6, -3.36), (0.4, 0.5, 0.1), GOLD)
    return archway(windows(mesh, (-0.6, 0.6), 4.2, -3.25), -3.3, 2, 1.5, 0.8)


def chapel():
    mesh = pitched_roof(Mesh().box((0, 0, 0), (6, 3.2, 3.6), STONE), 3.2, 6, 3.6, 2, SLATE)
    steeple = windows(Mesh().box((0, 0, 0), (2.2, 6.4, 2.2), shade(STONE, 1.05)), (0,), 4.7, -1.1, 1.1)
    steeple.loft(rectangle((0, 6.4, 0), 2.7, 2.7), [(0, 10, 0)], SLATE).cone((0, 9.7, 0), 0.25, 1, GOLD)
    return windows(mesh, (-0.6, 0.8, 2.2), 1, -1.8, 1.4).add(archway(steeple, -1.15, 1.1, 1.3), (-2.8, 0, -1.3))


def windmill():
    mesh = Mesh().cone((0, 0, 0), 2.2, 5.5, PLASTER, 8, 1.4).cone((0, 5.5, 0), 1.8, 2, TILES, 8)
    mesh.box((0, 0, -2), (0.9, 1.5, 0.4), TIMBER).box((0, 5, -1.8), (0.4, 0.4, 1.4), TIMBER)
    for quarter in range(4):
        sin, cos = math.sin(0.5 + quarter * math.pi / 2), math.cos(0.5 + quarter * math.pi / 2)
        for left, right, start, z, color in ((-0.1, 0.1, 0, -2.5, TIMBER), (0, 1.1, 0.9, -2.4, rgb(0xFFFFFF))):
            outline = ((left, start), (left, 4.2), (right, 4.2), (right, start))
            mesh.face([(x * cos + y * sin, 5.2 + y * cos - x * sin, z) for x, y in outline], color)
    return mesh


def stall(color):
    mesh = Mesh().box((0, 0, 0), (1.8, 0.7, 1.1), TIMBER).box((0, 0.7, -0.2), (1.4, 0.2, 0.6), GOLD)
    for x, _, z in rectangle((0, 0, 0), 1.8, 1.1):
        mesh.box((x, 0, z), (0.1, 1.7, 0.1), TIMBER)
    for stripe in range(5):
        mesh.roof((stripe * 0.42 - 0.84, 1.7, 0), (0.42, 0.5, 1.5), PLASTER if stripe % 2 else color)
    return mesh


def fountain():
    water = rgb(0x6CC0E0)
    mesh = Mesh().cone((0, 0, 0), 1.6, 0.5, STONE, 8, 1.6).face(circle((0, 0.54, 0), 1.25, 8), water)
    mesh.cone((0, 0, 0), 0.3, 1.4, STONE, 8, 0.2).cone((0, 1.3, 0), 0.3, 0.3, STONE, 8, 0.7)
    return mesh.cone((0, 1.6, 0), 0.5, 0.6, water)


def bridge():
    mesh = Mesh()
    for plank in range(12):
        z, y = plank * 0.8 - 4.4, 0.7 * math.sin((plank + 0.5) * math.pi / 12)
        mesh.box((0, y, z), (3.6, 0.2, 0.78), shade(TIMBER, 1.5 + plank % 2 * 0.12))
        for x in (-1.8, 1.8):
            mesh.box((x, 0, z), (0.3, y + 0.7 + (plank % 11 == 0) * 0.5, 0.8), STONE)
    return mesh


def boat():
    outline = [(-1.6, -0.6), (-1.6, 0.6), (0.8, 0.7), (2.1, 0), (0.8, -0.7)]
    keel, deck = [(x * 0.8, 0, z * 0.7) for x, z in outline], [(x, 0.6, z) for x, z in outline]
    mesh = Mesh().loft(keel, deck, shade(TIMBER, 1.3)).box((0.4, 0, 0), (0.12, 3.6, 0.12), TIMBER)
    return mesh.face([(-1.5, 1, 0), (0.3, 3.5, 0), (0.3, 1, 0)], rgb(0xFFFFFF))


def field(width, depth, crop):
    mesh = Mesh()
    for row in range(int(depth / 1.1)):
        mesh.roof((0, 0, row * 1.1 - depth / 2 + 0.8), (width - 1, 0.5, 0.85), shade(rgb(crop), 1 - row % 2 * 0.07))
    for x in range(0, width + 1, 2):
        mesh.box((x - width // 2, 0, -depth / 2), (0.16, 0.8, 0.16), TIMBER)
    return mesh.box((0, 0.5, -depth / 2), (width, 0.12, 0.1), TIMBER)


def pine():
    mesh = Mesh().cone((0, 0, 0), 0.25, 1, TIMBER, 4, 0.25)
    for tier in range(3):
        mesh.cone((0, 0.8 + tier * 1.05, 0), 1.5 - tier * 0.35, 1.9, shade(rgb(0x357A4A), 1 + tier * 0.12))
    return mesh


def leafy_tree(color):
    mesh = Mesh().cone((0, 0, 0), 0.28, 1.4, TIMBER, 4, 0.2).cone((0, 1.1, 0), 0.8, 0.9, color, 7, 1.55)
    return mesh.cone((0, 2, 0), 1.55, 1, color, 7, 1.2).cone((0, 3, 0), 1.2, 0.6, color, 7)


def sheep():
    mesh = Mesh().box((0, 0, 0), (0.7, 0.3, 0.4), DARK).box((0, 0.25, 0), (1, 0.55, 0.65), rgb(0xFFFFFF))
    return mesh.box((0.6, 0.5, 0), (0.35, 0.35, 0.35), DARK)


def ribbon(mesh, half_width, y, color):
    """A band along the river."""
    for x in range(-LAND_SIDE // 2, LAND_SIDE // 2, 3):
        corners = [(x, -1), (x, 1), (x + 3, 1), (x + 3, -1)]
        mesh.face([(u, y, river_z(u) + side * half_width) for u, side in corners], color,
                  [(u, (side + 1) / 2) for u, side in corners])
    return mesh


def ground(dice):
    mesh, step = Mesh(), 8
    lines = range(-LAND_SIDE // 2, LAND_SIDE // 2 + 1, step)
    points = {(x, z): (x + dice.uniform(-2.5, 2.5), 0, z + dice.uniform(-2.5, 2.5)) for x in lines for z in lines}
    for x in lines[:-1]:
        for z in lines[:-1]:
            a, b, c, d = points[x, z], points[x, z + step], points[x + step, z + step], points[x + step, z]
            for triangle in ([a, b, c], [a, c, d]):
                mesh.face(triangle, shade(GRASS, dice.uniform(0.96, 1.04)))
    ribbon(mesh, 4.2, 0.03, SAND)
    for x, z, width, depth, _ in FIELDS:
        mesh.face(rectangle((x, 0.03, z), width, depth), rgb(0x8F6A42))
    for width, path in ROADS:
        for start, end in zip(path, path[1:]):
            middle, yaw, length = span(start, end)
            mesh.add(Mesh().face(rectangle((0, 0.06, 0), length, width), ROAD), middle, yaw)
            mesh.face(circle((end[0], 0.06, end[1]), width / 2, 10), ROAD)
    mesh.face(circle((0, 0.09, -3), 6.6, 16), shade(PAVING, 0.88))
    return mesh.face(circle((0, 0.12, -3), 6.1, 16), PAVING)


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

    def __init__(self):
        self.pixels = bytearray(b"\xff") * SUN_MAP_PIXELS ** 2

    def cast(self, mesh):
        reach, scale = 1 / math.tan(math.radians(SUN_PITCH)), SUN_MAP_PIXELS / LAND_SIDE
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


class City:
    def __init__(self):
        self.meshes, self.groups, self.taken, self.sun_map = {}, {}, [], SunMap()

    def define(self, **meshes):
        self.meshes.update(meshes)

    def place(self, group, name, model, x, z, yaw=0, scale=1, material="common/shaders#lit.material"):
        members = self.groups.setdefault(group, [])
        members.append({
            "name": name, "layer": "City", **({"tag": "CityBuilding"} if group == "Buildings" else {}),
            "position": [round(x, 2), 0, round(z, 2)], "rotation": [0, round(yaw, 1), 0],
            "scale": [round(scale, 2)] * 3,
            "components": [{"type": "MeshFilter", "mesh": f"#{model}.glb"},
                           {"type": "MeshRenderer", "materials": [material]}]})
        if group != "Land":
            self.sun_map.cast(Mesh().add(self.meshes[model], (x, 0, z), yaw, scale))
            self.taken.append((x, z, 4.5 if group == "Buildings" else 2.4))

    def is_wild(self, x, z):
        in_field = any(abs(x - fx) < w / 2 + 1.5 and abs(z - fz) < d / 2 + 2 for fx, fz, w, d, _ in FIELDS)
        return not (in_field or (abs(x) < 30 and -22 < z < 22) or abs(z - river_z(x)) < 5.5
                    or any(distance_to_path(x, z, path) < width / 2 + 2 for width, path in ROADS)
                    or any(math.hypot(x - tx, z - tz) < room for tx, tz, room in self.taken))

    def write(self, folder):
        for name, mesh in self.meshes.items():
            write_bytes(folder / f"{name}.glb", mesh.glb())
        write_bytes(folder / "sun_map.png", png(SUN_MAP_PIXELS, SUN_MAP_PIXELS, self.sun_map.pixels, 1))
        # The ground comes after what stands on it, so that its hidden pixels are never shaded.
        write_json(folder / "ground.material", {"type": "Material", "shader": "#ground.shader", "renderQueue": 2100,
                                                "values": {"_SunMap": "#sun_map.png", "_SunMapSide": LAND_SIDE}})
        write_json(folder / "water.material", {"type": "Material", "shader": "#water.shader"})
        sun = {"name": "Sun", "rotation": [SUN_PITCH, SUN_YAW, 0],
               "components": [{"type": "Light", "color": [1, 0.92, 0.76, 1], "intensity": 0.72}]}
        groups = [{"name": name, "layer": "City", "children": members} for name, members in self.groups.items()]
        write_json(folder / "1001.scene", {"type": "Scene", "objects": [sun, *groups]})


def build_walls(city):
    city.define(tower=tower(1.6, 4.8, TILES), gate_tower=flag(tower(1.5, 5.6, TILES), (0, 8.4, 0)), gate=gate(),
                bridge=bridge(), boat=boat())
    for number, (start, end) in enumerate(zip(WALL, WALL[1:]), 1):
        (x, _, z), yaw, length = span(start, end)
        city.define(**{f"wall_{round(length)}": wall(round(length))})
        city.place("Walls", f"Wall{number}", f"wall_{round(length)}", x, z, yaw)
    for number, (x, z) in enumerate(WALL, 1):
        city.place("Walls", f"Tower{number}", "gate_tower" if abs(x) < 5 else "tower", x, z)
    city.place("Buildings", "Gate", "gate", 0, -15)
    city.place("Scenery", "Bridge", "bridge", 0, river_z(0))
    city.place("Scenery", "Boat", "boat", -19, river_z(-19), 8)


def build_town(city, dice):
    city.define(keep=keep(), chapel=chapel(), windmill=windmill(), fountain=fountain(), hall=house(6, 3.4, SLATE),
                house=house(3.4, 2, TILES), tall_house=house(3.6, 3.3, shade(TILES, 0.88)),
                cottage=house(3.4, 1.8, THATCH), red_stall=stall(TILES), blue_stall=stall(SLATE))
    for name, model, x, z, yaw in (
            ("Keep", "keep", 0, 11.5, 0), ("Chapel", "chapel", -19, 2.5, 0), ("Barracks", "hall", 19.5, 1, 0),
            ("Windmill", "windmill", 33, 8, 18), ("Farm", "cottage", -36, -13, -12), ("Barn", "cottage", 41, -13, 10),
            ("Inn", "tall_house", 9, -31.5, 8), ("Fountain", "fountain", 0, -3, 0),
            ("Market", "red_stall", -3.8, 0, -25), ("Bakery", "blue_stall", 3.8, 0, 25),
            ("Smithy", "blue_stall", -4, -6, 20), ("Tailor", "red_stall", 4, -6, -20)):
        city.place("Buildings", name, model, x, z, yaw)
    plots = [(-5.2, -11, 0), (-10, -10.5, 0), (5.2, -11, 0), (10, -10.5, 0), (-10, -6.3, 0), (10, -6.3, 0),
             (-10, 0.8, 0), (10, 0.8, 0), (-17.4, -8.5, -90), (17.4, -8.5, 90), (-21.6, -6, 0), (21.6, -6, 0),
             (-10.8, 6.5, 90), (10.8, 6.5, -90), (-10.8, 12.5, 90), (10.8, 12.5, -90), (-18, 9.5, 0),
             (17.8, 6.5, 0), (17.6, 11.4, 0)]
    for number, (x, z, yaw) in enumerate(plots, 1):
        model = "tall_house" if number % 3 == 1 and z > -9 else "cottage" if number % 4 == 2 else "house"
        city.place("Buildings", f"House{number}", model, x, z, yaw + dice.uniform(-7, 7))


def build_country(city, dice):
    city.define(pine=pine(), oak=leafy_tree(rgb(0x5DA344)), maple=leafy_tree(rgb(0xE39A3B)), sheep=sheep(),
                rock=Mesh().cone((0, 0, 0), 1, 0.8, shade(STONE, 0.78), 5, 0.55))
    for number, (x, z, width, depth, crop) in enumerate(FIELDS, 1):
        city.define(**{f"field_{number}": field(width, depth, crop)})
        city.place("Fields", f"Field{number}", f"field_{number}", x, z)
    for x, z in ((-6.8, 4), (6.8, 4), (-23, 7.5), (22.6, 6.5), (-12, 16.5), (12, 16.5)):
        city.place("Scenery", "Tree", "maple" if abs(x) < 10 else "oak", x, z, 0, 0.75)
    for x, z in ((20, -29), (23, -31), (25, -27.5), (28, -30), (17, -32), (31, -28)):
        city.place("Scenery", "Sheep", "sheep", x, z, dice.uniform(0, 360))
    for _ in range(3200):
        x, z = (dice.uniform(-0.47, 0.47) * LAND_SIDE for _ in range(2))
        woods = math.sin(x / 13 + 1) * math.sin(z / 11 - 0.6) > 0.25
        if (woods or dice.random() < 0.12) and city.is_wild(x, z):
            model = dice.choice(("pine", "pine", "pine", "oak") if woods else ("oak", "oak", "maple", "rock"))
            city.place("Scenery", model.title(), model, x, z, dice.uniform(0, 360), dice.uniform(0.8, 1.3))


def main(folder):
    city, dice = City(), random.Random(1001)
    build_walls(city)
    build_town(city, dice)
    build_country(city, dice)
    city.define(ground=ground(dice), river=ribbon(Mesh(), 3.1, 0.1, GRASS))
    city.place("Land", "Ground", "ground", 0, 0, material="#ground.material")
    city.place("Land", "River", "river", 0, 0, material="#water.material")
    city.write(Path(folder) / "scenes/1001")


if __name__ == "__main__":
    main(sys.argv[1])
