"""Scene 4001: a meadow between the lord's camp in the west and the raiders' in the east, seen from straight above."""
import math
import sys

from content import Mesh, circle, raised, rgb, shade
from diorama import Diorama
from town_models import DARK, GOLD, GRASS, PLASTER, ROAD, SLATE, STONE, THATCH, TIMBER, bridge, flag, house, windmill

# Half of the open field on which companies march. scenes/battle.lua keeps them inside it.
FIELD_X, FIELD_Z = 33, 16
BLUE, RED, STEEL, SKIN = rgb(0x3B74D8), rgb(0xD63C32), rgb(0xDDE3EA), rgb(0xF2C59B)
ROADS = [(3, [(-88, 8), (-60, 5), (-40, -1), (-18, -4), (4, -1), (22, 4), (42, 2), (62, -4), (88, -2)]),
         (2.4, [(4, -1), (9, -13), (8, -31), (2, -44), (4, -88)])]
FIELDS = [(-14, 30, 15, 9, 0xE3BE4F), (22, -37, 16, 9, 0xD9A23F), (-14, -39, 14, 10, 0x5F9E3F)]
TOUCHABLE = "SingleBattleTouchable"


def river_z(x):
    return -24 + 2.2 * math.sin(x / 11) + 1.5 * math.sin(x / 29)


def blot(radius):
    """The shadow of what moves, and so cannot have its own painted on the ground."""
    return Mesh().face(circle((0, 0.14, 0), radius, 8), shade(GRASS, 0.66))


def man(color):
    """He faces along z."""
    mesh = Mesh().cone((0, 0, 0), 0.3, 0.5, DARK, 6, 0.3).cone((0, 0.45, 0), 0.52, 0.95, color, 6, 0.42)
    return mesh.cone((0, 1.4, 0), 0.3, 0.45, SKIN, 6, 0.3).cone((0, 1.8, 0), 0.38, 0.45, STEEL, 6)


def spear(mesh, at):
    return mesh.box(at, (0.11, 2.5, 0.11), TIMBER).cone(raised(at, 2.5), 0.17, 0.55, STEEL, 4)


def spearman(color):
    mesh = spear(blot(0.7).add(man(color)), (0.2, 0.2, 0.62))
    return mesh.box((-0.35, 0.45, 0.45), (0.6, 0.9, 0.16), GOLD)


def rider(color):
    hide = shade(TIMBER, 1.25)
    mesh = blot(0.95).box((0, 0.6, 0), (0.7, 0.7, 1.9), hide).box((0, 0.55, -0.05), (0.8, 0.8, 0.9), color)
    mesh.box((0, 1, 0.9), (0.4, 0.85, 0.45), hide).box((0, 1.55, 1.2), (0.36, 0.38, 0.8), hide)
    mesh.box((0, 0.5, -1.05), (0.2, 0.7, 0.2), DARK)
    for z in (-0.75, 0.75):
        mesh.box((0, 0, z), (0.6, 0.6, 0.22), DARK)
    return spear(mesh.add(man(color), (0, 0.9, -0.1), scale=0.85), (0.45, 0.9, 0.35))


def tent(color, radius):
    mesh, low, eaves = Mesh(), circle((0, 0, 0), radius, 10), circle((0, radius * 0.7, 0), radius * 0.95, 10)
    for i in range(10):
        j, cloth = (i + 1) % 10, color if i % 2 else PLASTER
        mesh.face([low[i], low[j], eaves[j], eaves[i]], cloth).face([eaves[i], eaves[j], (0, radius * 1.6, 0)], cloth)
    return mesh.box((0, 0, -radius * 0.95), (0.8, radius * 0.55, 0.2), DARK)


def campfire():
    mesh = Mesh()
    for at in circle((0, 0, 0), 0.9, 7):
        mesh.cone(at, 0.35, 0.3, shade(STONE, 0.7), 5, 0.2)
    return mesh.cone((0, 0, 0), 0.6, 1.3, rgb(0xFF7A1F), 5).cone((0, 0, -0.3), 0.4, 0.9, rgb(0xFFE066), 5)


def ring():
    mesh, outer, inner = Mesh(), circle((0, 0.2, 0), 1, 32), circle((0, 0.2, 0), 0.92, 32)
    for i in range(32):
        mesh.face([inner[i - 1], outer[i - 1], outer[i], inner[i]], GOLD)
    return mesh


def company(battle, name, model, ranks, files, spacing):
    """Switched off, for the script to copy. The men stand in the order in which they fall: the last goes first."""
    places = [[(file - (files - 1) / 2) * spacing[0], 0, ((ranks - 1) / 2 - rank + file % 2 / 2 - 0.25) * spacing[1]]
              for rank in range(ranks) for file in range(files)]
    return {"name": name, "layer": TOUCHABLE, "active": False,
            "components": [{"type": "SphereCollider", "radius": 4.2, "center": [0, 0, 0.7]}],
            "children": [{"name": "Men", "children": [battle.model("Man", model, position=at) for at in places]}]}


def raise_armies(battle):
    for side, color in (("Our", BLUE), ("Their", RED)):
        foot, horse = f"{side.lower()}_spearman", f"{side.lower()}_rider"
        battle.define(**{foot: spearman(color), horse: rider(color)})
        battle.add("Muster", company(battle, f"{side}Spearmen", foot, 3, 4, (1.6, 1.75)))
        battle.add("Muster", company(battle, f"{side}Riders", horse, 2, 3, (2.3, 3.1)))
    battle.define(ring=ring())
    battle.add("Marks", battle.model("Chosen", "ring", active=False, scale=[4.9, 1, 4.9]))
    battle.add("Marks", battle.model("Goal", "ring", active=False, scale=[1.6, 1, 1.6]))


def pitch_camp(battle, ground, side, color, east):
    battle.define(**{f"{side}_tent": tent(color, 1.9), f"{side}_pavilion": flag(tent(color, 2.9), (0, 4.4, 0))})
    battle.place("Camps", "Pavilion", f"{side}_pavilion", east * 46, 8, room=5)
    battle.place("Camps", "Fire", "campfire", east * 41.5, -5, room=4)
    for x, z in ((40, 12), (40.5, 6.5), (52, 11), (47, -6), (40.5, -10.5), (46, -12), (52, -9)):
        battle.place("Camps", "Tent", f"{side}_tent", east * x, z, battle.dice.uniform(-20, 20), room=4.5)
    outline = circle((east * 47, 0.02, 0), 1, 18)
    reaches = [battle.dice.uniform(0.92, 1.08) for _ in outline]
    ground.face([(east * 47 + (x - east * 47) * 10 * reach, y, z * 16.5 * reach)
                 for (x, y, z), reach in zip(outline, reaches)], shade(ROAD, 0.93))


def strew_flowers(battle, ground):
    for _ in range(150):
        x, z = battle.dice.uniform(-FIELD_X, FIELD_X), battle.dice.uniform(-FIELD_Z, FIELD_Z + 8)
        color, radius = battle.dice.choice(((PLASTER, 0.13), (GOLD, 0.13), *[(shade(GRASS, 0.86), 0.24)] * 3))
        for _ in range(3):
            at = (x + battle.dice.uniform(-0.9, 0.9), 0.01, z + battle.dice.uniform(-0.6, 0.6))
            ground.face(circle(at, radius, 5), color)


def main(source):
    battle = Diorama(4001, "Battle", 176, ROADS, FIELDS, river_z, "#leaning.material")
    battle.define(campfire=campfire(), bridge=bridge(), windmill=windmill(), cottage=house(3.4, 1.8, THATCH),
                  hall=house(4.6, 2.2, SLATE))
    ground = battle.meadow()
    raise_armies(battle)
    pitch_camp(battle, ground, "our", BLUE, -1)
    pitch_camp(battle, ground, "their", RED, 1)
    for model, x, z in (("windmill", -2, 21), ("cottage", -8, 21), ("hall", 5, 23), ("cottage", 14, -30)):
        battle.place("Scenery", model.title(), model, x, z, battle.dice.uniform(-15, 15), room=4.5)
    battle.place("Scenery", "Bridge", "bridge", 8.4, river_z(8.4))
    battle.plant(3600, lambda x, z: abs(z) < 52 and (abs(x) > 58 or abs(z) > FIELD_Z + 3))
    strew_flowers(battle, ground)
    battle.lay(ground)
    field = {"name": "Field", "layer": TOUCHABLE,
             "components": [{"type": "BoxCollider", "size": [battle.side, 0, battle.side]}]}
    battle.write(source, [field])


if __name__ == "__main__":
    main(sys.argv[1])
