"""The colours, buildings, trees and beasts that the city, its harbour and the battlefield are made of."""
import math

from content import Mesh, circle, raised, rectangle, rgb, shade

GRASS, SAND, ROAD, PAVING = rgb(0x86B552), rgb(0xD9C992), rgb(0xC9AD78), rgb(0xC4BBA8)
STONE, PLASTER, TIMBER, DARK = rgb(0xCFC9BC), rgb(0xF5EAD0), rgb(0x7A5333), rgb(0x3A3340)
TILES, SLATE, THATCH, GOLD = rgb(0xCF5B3F), rgb(0x4A6FA8), rgb(0xD9AE55), rgb(0xF5C542)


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
