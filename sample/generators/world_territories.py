"""Writes a realm's territory as the game server would send it."""
import math
import random
import struct

CELL = 4
# Of the two variants of a band: for a corps, and for a realm that belongs to none.
BAND_WIDTHS = (1.8, 1.1)


def rows_of(realm, radius=5):
    """The territory as (z, first x, last x) for each row of cells, in world units."""
    dice = random.Random(realm.name)
    rows = []
    for row in range(-radius, radius):
        half = math.sqrt(radius ** 2 - (row + 0.5) ** 2)
        left, right = (round(half + dice.uniform(-0.4, 0.7)) for _ in range(2))
        rows.append((realm.z + row * CELL, realm.x - left * CELL, realm.x + right * CELL))
    return rows


def outline(rows):
    """Its corners, anticlockwise from above."""
    points = [(right, z + rise) for z, _, right in rows for rise in (0, CELL)]
    points += [(left, z + rise) for z, left, _ in reversed(rows) for rise in (CELL, 0)]
    return [point for point in points if points.count(point) == 1]


def ring(corners, width):
    """Each corner and then its fade point, in tenths of a unit, ending where it began."""
    def heading(a, b):
        return [(q > p) - (q < p) for p, q in zip(a, b)]

    points = []
    for before, (x, z), after in zip(corners[-1:] + corners, corners, corners[1:] + corners):
        arriving, leaving = heading(before, (x, z)), heading((x, z), after)
        points += [(x, z), (x - (arriving[1] + leaving[1]) * width, z + (arriving[0] + leaving[0]) * width)]
    return [(round(x * 10), round(z * 10)) for x, z in points + points[:2]]


def block(items):
    return struct.pack("<I", len(items)) + b"".join(items)


def pairs(items):
    return block([struct.pack("<hh", *item) for item in items])


def integers(items):
    return block([struct.pack("<i", item) for item in items])


def ready_made_band(points):
    triangles = [start + corner for start in range(0, len(points) - 2, 2) for corner in (0, 1, 2, 2, 1, 3)]
    return pairs(points) + integers(triangles) + block([chr(index % 2).encode() for index in range(len(points))])


def rectangles(rows):
    x_lines = sorted({x for _, left, right in rows for x in (left, right)})
    z_lines = [z for z, _, _ in rows] + [rows[-1][0] + CELL]
    cells = [(column + 1, row + 1) for row, (_, left, right) in enumerate(rows)
             for column in range(x_lines.index(left), x_lines.index(right))]
    return pairs(cells) + integers(x_lines) + integers(z_lines)


def territory_buffer(realm):
    rows = rows_of(realm)
    rings = [ring(outline(rows), width) for width in BAND_WIDTHS]
    if realm.buffer == "B":
        return b"".join(map(pairs, rings))
    return b"".join(map(ready_made_band, rings)) + rectangles(rows) * 2
