"""The lie of the land on the world map: where its water, woods, mountains and realms are, and its ground."""
import math
import random
from collections import namedtuple

from content import Mesh, mix, png, rgb

TILES = 16
TILE_SIDE = 32
SIDE = TILES * TILE_SIDE
FACETS = 8

# `buffer` is the format in which a realm's territory arrives, and `clear` how far around it the fog has lifted.
Realm = namedtuple("Realm", "name x z color buffer clear")
REALMS = [
    Realm("Aldermoor", 252, 252, rgb(0x2F7FE0), "A", 36),
    Realm("Brackenford", 304, 256, rgb(0xE2483D), "B", 24),
    Realm("Cindervale", 216, 332, rgb(0xF2A222), "A", 30),
    Realm("Dunwater", 148, 196, rgb(0x9B59D0), "B", 28),
    Realm("Eastmarch", 376, 356, rgb(0x14B8A6), "A", 26),
    Realm("Fallowby", 324, 140, rgb(0xEC6FB0), "B", 28),
]
# The middle, radius and depth of the lakes that are not left to chance.
LAKES = [(258, 292, 17, 0.62), (186, 262, 26, 0.6)]
PEAKS = [(290, 292, 27)]


class Noise:
    """Smooth values from 0 to 1, which repeat after `period` cells of side `cell`."""

    def __init__(self, seed, cell, period=32):
        dice = random.Random(seed)
        self.cell, self.period = cell, period
        self.rows = [[dice.random() for _ in range(period)] for _ in range(period)]

    def __call__(self, x, z):
        (column, u), (row, v) = divmod(x / self.cell, 1), divmod(z / self.cell, 1)
        u, v = u * u * (3 - 2 * u), v * v * (3 - 2 * v)
        left, right = int(column) % self.period, int(column + 1) % self.period
        near, far = self.rows[int(row) % self.period], self.rows[int(row + 1) % self.period]
        return (near[left] * (1 - u) + near[right] * u) * (1 - v) + (far[left] * (1 - u) + far[right] * u) * v


HILLS, BAYS, WOODS, COPSES, RANGES, CLIMATE = (Noise(seed, cell) for seed, cell in enumerate((61, 17, 33, 11, 70, 47)))


def bump(x, z, center_x, center_z, radius):
    return math.exp(-((x - center_x) ** 2 + (z - center_z) ** 2) / radius ** 2)


def distance_to_realm(x, z):
    return min(math.hypot(x - realm.x, z - realm.z) for realm in REALMS)


def elevation(x, z):
    """Water lies below 0. The land is an island, and every realm stands on dry ground."""
    wild = 0.9 * HILLS(x, z) + 0.25 * BAYS(x, z) - 0.33
    settled = math.exp(-(distance_to_realm(x, z) / 36) ** 4)
    lakes = sum(depth * bump(x, z, *place) for *place, depth in LAKES)
    rim = max(math.hypot(x - SIDE / 2, z - SIDE / 2) / (SIDE / 2) - 0.72, 0)
    return max(wild + (0.22 + 0.2 * BAYS(x, z) - wild) * settled - lakes - 16 * rim * rim, -0.3)


def woodland(x, z):
    """Trees stand thick from about 0.55 up."""
    return 0.7 * WOODS(x, z) + 0.3 * COPSES(x, z)


def highland(x, z):
    """Mountains stand from about 0.9 up."""
    return max(1 - abs(RANGES(x, z) - 0.62) * 4 - max(0.45 - HILLS(x, z), 0) * 2 - 0.06,
               *(1.3 * bump(x, z, *peak) for peak in PEAKS))


def land_color(x, z):
    meadow = mix(rgb(0x8FC15A), rgb(0xB9CB66), CLIMATE(x, z) * 1.6 - 0.4)
    wooded = mix(meadow, rgb(0x5E9E4E), (woodland(x, z) - 0.45) * 5)
    return mix(wooded, rgb(0xC9BC85), (9 - distance_to_realm(x, z)) / 5)


def tile_center(column, row):
    return (column + 0.5) * TILE_SIDE, 0, (row + 0.5) * TILE_SIDE


def ground_points():
    """The corners of the facets, row by row, as x, z, elevation, colour and shade. None leaves the border of a tile."""
    dice = random.Random(11)

    def scattered(index):
        return (index + (dice.uniform(-0.3, 0.3) if index % FACETS else 0)) * TILE_SIDE / FACETS

    def point(x, z):
        return x, z, elevation(x, z), land_color(x, z), dice.uniform(0.975, 1.025)

    count = TILES * FACETS + 1
    return [[point(scattered(column), scattered(row)) for column in range(count)] for row in range(count)]


def ground_mesh(points, column, row):
    """The ground of a tile around its middle, with the vertices that ground.shader asks for."""
    middle_x, _, middle_z = tile_center(column, row)
    mesh = Mesh()
    for line in points[row * FACETS:(row + 1) * FACETS + 1]:
        for x, z, height, color, shade in line[column * FACETS:(column + 1) * FACETS + 1]:
            mesh.positions.append((x - middle_x, 0, z - middle_z))
            mesh.normals.append((0, 1, 0))
            mesh.colors.append((*color, 1))
            mesh.uvs.append((height, shade))
    for near in (line * (FACETS + 1) + step for line in range(FACETS) for step in range(FACETS)):
        far = near + FACETS + 1
        mesh.indices += [near, far, far + 1, far + 1, near + 1, near]
    return mesh


def ocean_mesh(reach=400):
    """Deep water all around the map."""
    def corners(margin):
        low, high = -margin, SIDE + margin
        return [(low, 0, low), (low, 0, high), (high, 0, high), (high, 0, low)]

    inner, outer, mesh = corners(0), corners(reach), Mesh()
    for side in range(4):
        mesh.face([outer[side - 1], outer[side], inner[side], inner[side - 1]], (1, 1, 1), [(-0.3, 1)] * 4)
    return mesh


def clouds_png(size=256):
    """A heap of round puffs, which tiles. Red is its height, and green how much sun it catches."""
    dice = random.Random(5)
    swell = Noise(3, size / 4, 4)
    heights = [[0.1 + 0.3 * swell(x, z) for x in range(size)] for z in range(size)]
    for _ in range(260):
        x, z, radius = dice.randrange(size), dice.randrange(size), dice.randint(8, 24)
        foot = 0.5 * swell(x, z) + dice.uniform(0, 0.15) - radius / 200
        for dz in range(-radius, radius):
            line = heights[(z + dz) % size]
            for dx in range(-radius, radius):
                dome = foot + (radius ** 2 - dx * dx - dz * dz) / (radius * 55)
                line[(x + dx) % size] = max(line[(x + dx) % size], dome)
    pixels = []
    for z, line in enumerate(heights):
        for x, height in enumerate(line):
            sun = height + 0.12 + 1.3 * (heights[z - 1][(x + 2) % size] - heights[(z + 1) % size][x - 2])
            pixels += [round(255 * min(max(part, 0), 1)) for part in (height, sun, 0)]
    return png(size, size, pixels, 3)
