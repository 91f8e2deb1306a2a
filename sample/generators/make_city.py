"""Scene 1001: a walled town by a river, with its middle at the origin. It is made to be seen from the south."""
import math
import sys

from content import circle, shade
from diorama import Diorama, span
from town_models import (PAVING, SLATE, THATCH, TILES, boat, bridge, chapel, flag, fountain, gate, house, keep, stall,
                         tower, wall, windmill)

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


def place_building(city, name, model, x, z, yaw=0):
    """Its child "Top" is where the script hangs its sign."""
    height = max(y for _, y, _ in city.meshes[model].positions)
    building = city.place("Buildings", name, model, x, z, yaw, room=4.5)
    building["children"] = [{"name": "Top", "layer": "City", "position": [0, round(height, 2), 0]}]


def build_walls(city):
    city.define(tower=tower(1.6, 4.8, TILES), gate_tower=flag(tower(1.5, 5.6, TILES), (0, 8.4, 0)), gate=gate(),
                bridge=bridge(), boat=boat())
    for number, (start, end) in enumerate(zip(WALL, WALL[1:]), 1):
        (x, _, z), yaw, length = span(start, end)
        city.define(**{f"wall_{round(length)}": wall(round(length))})
        city.place("Walls", f"Wall{number}", f"wall_{round(length)}", x, z, yaw)
    for number, (x, z) in enumerate(WALL, 1):
        city.place("Walls", f"Tower{number}", "gate_tower" if abs(x) < 5 else "tower", x, z)
    place_building(city, "Gate", "gate", 0, -15)
    city.place("Scenery", "Bridge", "bridge", 0, river_z(0))
    city.place("Scenery", "Boat", "boat", -19, river_z(-19), 8)


def build_town(city):
    city.define(keep=keep(), chapel=chapel(), windmill=windmill(), fountain=fountain(), hall=house(6, 3.4, SLATE),
                house=house(3.4, 2, TILES), tall_house=house(3.6, 3.3, shade(TILES, 0.88)),
                cottage=house(3.4, 1.8, THATCH), red_stall=stall(TILES), blue_stall=stall(SLATE))
    for name, model, x, z, yaw in (
            ("Keep", "keep", 0, 11.5, 0), ("Chapel", "chapel", -19, 2.5, 0), ("Barracks", "hall", 19.5, 1, 0),
            ("Windmill", "windmill", 32.5, -9.5, 18), ("Farm", "cottage", -34, -14, -12), ("Barn", "cottage", 43, -14, 10),
            ("Inn", "tall_house", -10, -19.3, 4), ("Fountain", "fountain", 0, -3, 0),
            ("Market", "red_stall", -3.8, 0, -25), ("Bakery", "blue_stall", 3.8, 0, 25),
            ("Smithy", "blue_stall", -4, -6, 20), ("Tailor", "red_stall", 4, -6, -20)):
        place_building(city, name, model, x, z, yaw)
    plots = [(-5.2, -11, 0), (-10, -10.5, 0), (5.2, -11, 0), (10, -10.5, 0), (-10, -6.3, 0), (10, -6.3, 0),
             (-10, 0.8, 0), (10, 0.8, 0), (-17.4, -8.5, -90), (17.4, -8.5, 90), (-21.6, -6, 0), (21.6, -6, 0),
             (-10.8, 6.5, 90), (10.8, 6.5, -90), (-10.8, 12.5, 90), (10.8, 12.5, -90), (-18, 9.5, 0),
             (17.8, 6.5, 0), (17.6, 11.4, 0)]
    for number, (x, z, yaw) in enumerate(plots, 1):
        model = "tall_house" if number % 3 == 1 and z > -9 else "cottage" if number % 4 == 2 else "house"
        place_building(city, f"House{number}", model, x, z, yaw + city.dice.uniform(-7, 7))


def build_country(city):
    for x, z in ((-6.8, 4), (6.8, 4), (-23, 7.5), (22.6, 6.5), (-12, 16.5), (12, 16.5)):
        city.place("Scenery", "Tree", "maple" if abs(x) < 10 else "oak", x, z, 0, 0.75)
    for x, z in ((20, -29), (23, -31), (25, -27.5), (28, -30), (17, -32), (31, -28)):
        city.place("Scenery", "Sheep", "sheep", x, z, city.dice.uniform(0, 360))
    city.plant(3200, lambda x, z: abs(x) > 30 or abs(z) > 22)


def main(source):
    city = Diorama(1001, "City", 240, ROADS, FIELDS, river_z)
    build_walls(city)
    build_town(city)
    build_country(city)
    ground = city.meadow().face(circle((0, 0.09, -3), 6.6, 16), shade(PAVING, 0.88))
    city.lay(ground.face(circle((0, 0.12, -3), 6.1, 16), PAVING))
    city.write(source)


if __name__ == "__main__":
    main(sys.argv[1])
