"""The pictures of the HUD, as functions of a point with x and y from -1 to 1.

An icon is a white shape that the package tints. The lord's arms are coloured, and lie outside the package.
"""
import math
import sys

from content import png, write_bytes

SIDE = 64
SAMPLES = 3
GOLD, RED, BLUE = (242, 196, 100), (178, 52, 44), (62, 110, 190)


def within(x, y, left, bottom, right, top):
    return left <= x <= right and bottom <= y <= top


def city(x, y):
    x = abs(x)
    gate = x < 0.2 and y < -0.4 or math.hypot(x, y + 0.4) < 0.2
    tower = within(x, y, 0.44, -0.8, 0.94, 0.36) and not within(x, y, 0.61, 0.18, 0.77, 1)
    keep = within(x, y, 0, -0.8, 0.5, -0.05) or within(x, y, 0, -0.1, 0.27, 0.4) or 0.4 <= y <= 0.92 - x * 1.4
    window = within(x, y, 0, 0.04, 0.07, 0.28) or within(x, y, 0.64, -0.3, 0.74, -0.04)
    return (tower or keep) and not (gate or window)


def world(x, y):
    ring = 0.76 < math.hypot(x, y) < 0.9
    long, short = max(abs(x), abs(y)), min(abs(x), abs(y))
    return ring or long + short * 2.6 < 0.7 and math.hypot(x, y) > 0.09


def fight(x, y):
    def sword(along, across):
        across = abs(across)
        blade = along > -0.5 and across < min(0.115, (1.2 - along) * 0.45)
        hilt = within(along, across, -0.62, 0, -0.48, 0.32) or within(along, across, -1, 0, -0.5, 0.07)
        return blade or hilt or math.hypot(along + 1.02, across) < 0.13

    rising, falling = (x + y) / math.sqrt(2), (y - x) / math.sqrt(2)
    return sword(rising, falling) or sword(falling, rising)


def battle(x, y):
    wave = y - 0.33 - 0.08 * math.sin(x * 4.5 + 2.6)
    cloth = -0.5 < x < 0.52 + abs(wave) * 0.9 and abs(wave) < 0.42
    return cloth or within(x, y, -0.7, -0.88, -0.57, 0.78) or math.hypot(x + 0.635, y - 0.82) < 0.12


def stats(x, y):
    return any(within(x, y, left, -0.75, left + 0.38, top) for left, top in ((-0.75, -0.1), (-0.19, 0.75), (0.37, 0.3)))


def crest(x, y):
    def shield(x, y):
        return y < 0.9 and abs(x) < 0.8 and (y > 0.1 or math.hypot(abs(x) + 0.4, y - 0.1) < 1.2)

    if not shield(x / 0.88, y / 0.88):
        return GOLD + (255 * shield(x, y),)
    return (GOLD if fight(x / 0.52, (y - 0.1) / 0.52) else RED) + (255,)


def banner(x, y):
    if within(x, y, -0.8, 0.78, 0.8, 0.92) or world(x / 0.48, (y - 0.2) / 0.48):
        return GOLD + (255,)
    return BLUE + (255 * within(x, y, -0.62, -0.55 - abs(x) * 0.7, 0.62, 0.8),)


def picture(color_at):
    steps = [((step + 0.5) / (SIDE * SAMPLES)) * 2 - 1 for step in range(SIDE * SAMPLES)]
    cells = [steps[first:first + SAMPLES] for first in range(0, len(steps), SAMPLES)]
    pixels = bytearray()
    for ys in cells:
        for xs in cells:
            samples = [color_at(x, y) for x in xs for y in ys]
            pixels += bytes(sum(channel) // SAMPLES**2 for channel in zip(*samples))
    return png(SIDE, SIDE, bytes(pixels))


def icon(covers):
    return picture(lambda x, y: (255, 255, 255, 255 * covers(x, y)))


for shape in (city, world, fight, battle, stats):
    write_bytes(f"{sys.argv[1]}/ui/main/Main_{shape.__name__}.png", icon(shape))
for arms in (crest, banner):
    write_bytes(f"{sys.argv[1]}/logintexture/{arms.__name__}.png", picture(arms))
