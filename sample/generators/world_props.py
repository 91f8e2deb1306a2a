"""What stands on the world map. A prop is a list of convex solids, which makes its shadow easy to bake."""
import random

from content import Mesh, circle, rgb, shade

BARK, STONE, PLASTER, SNOW = rgb(0x7A5639), rgb(0xD8D2C4), rgb(0xF3E9D2), rgb(0xFAFCFF)
ROCK = rgb(0xADA8A2)


def pine():
    needles = rgb(0x2F7D52)
    return [Mesh().cone((0, 0, 0), 0.2, 1.2, BARK, 3), Mesh().cone((0, 0.4, 0), 0.8, 1.5, needles, 5),
            Mesh().cone((0, 1.2, 0), 0.56, 1.35, shade(needles, 1.15), 5)]


def broadleaf(leaves):
    rings = [circle((0, height, 0), radius, 5) for height, radius in ((0.55, 0.4), (1.1, 0.88), (1.75, 0.6))]
    crown = Mesh()
    for low, high in zip(rings, rings[1:]):
        for side in range(5):
            crown.face([low[side - 1], low[side], high[side], high[side - 1]], leaves)
    return [Mesh().cone((0, 0, 0), 0.2, 1.4, BARK, 3), crown.loft(rings[-1], [(0, 2.05, 0)], shade(leaves, 1.08))]


def tuft(color, height):
    return [Mesh().cone((x, 0, z), 0.17, height * tall, color, 3) for x, z, tall in
            ((0, 0, 1), (0.26, 0.06, 0.7), (-0.1, 0.24, 0.8))]


def crag(seed, at, radius, bands):
    """A rough cone. Each band is the height at which it ends, the share of the radius left there, and its colour."""
    dice = random.Random(seed)

    def ring(height, share):
        return [(x + dice.uniform(-0.17, 0.17) * radius * share, y * dice.uniform(0.85, 1.15),
                 z + dice.uniform(-0.17, 0.17) * radius * share)
                for x, y, z in circle((at[0], height, at[1]), radius * share, 7)]

    mesh, low = Mesh(), ring(0, 1)
    for height, share, color in bands:
        high = ring(height, share) if share else [(at[0], height, at[1])] * len(low)
        for side in range(len(low)):
            mesh.face([low[side - 1], low[side], high[side]], shade(color, dice.uniform(0.95, 1.05)))
            if share:
                mesh.face([low[side - 1], high[side], high[side - 1]], color)
        low = high
    return mesh


def mountain(seed):
    foot = rgb(0x8A9373)
    return [crag(seed, (0, 0), 5.2, [(1.7, 0.72, foot), (5.2, 0.28, ROCK), (7.6, 0, SNOW)]),
            crag(seed + 1, (3.6, 1.5), 3.2, [(1.4, 0.66, foot), (4, 0, ROCK)]),
            crag(seed + 2, (-2.4, -3.2), 2.6, [(1.1, 0.66, foot), (2.9, 0, ROCK)])]


def boulder():
    return [crag(5, (0, 0), 0.8, [(0.6, 0.7, ROCK), (0.85, 0, ROCK)]), crag(6, (0.9, 0.3), 0.45, [(0.45, 0, ROCK)])]


def house(roof):
    return [Mesh().box((0, 0, 0), (1.7, 0.9, 1.2), PLASTER), Mesh().roof((0, 0.9, 0), (2, 0.75, 1.5), roof)]


def field():
    return [Mesh().roof((0, 0, 0.5 * furrow - 1), (3.4, 0.2, 0.5), rgb(0xE6C455)) for furrow in range(5)]


def castle(color):
    def tower(x, z, radius, height):
        return [Mesh().cone((x, 0, z), radius, height, STONE, 8, radius * 0.9),
                Mesh().cone((x, height, z), radius * 1.25, radius * 1.9, color, 8)]

    wall = shade(STONE, 0.92)
    solids = [Mesh().box((0, 0, 0), (2.6, 2.6, 2.2), STONE), Mesh().roof((0, 2.6, 0), (2.9, 1.2, 2.6), color),
              Mesh().box((0, 0, -2.7), (1.6, 1.9, 0.9), STONE), Mesh().box((0, 0, -2.75), (0.8, 1.2, 0.9), BARK),
              *tower(0.9, 0.9, 0.75, 4.4)]
    for side in (-2.6, 2.6):
        solids += [Mesh().box((side, 0, 0), (0.5, 1.4, 5.2), wall), Mesh().box((0, 0, side), (5.2, 1.4, 0.5), wall),
                   *tower(side, -2.6, 0.65, 2.2), *tower(side, 2.6, 0.65, 2.2)]
    return solids


def joined(solids):
    mesh = Mesh()
    for solid in solids:
        mesh.add(solid)
    return mesh
