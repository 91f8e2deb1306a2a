"""Scene 3001: a tourney on a meadow, seen from the south, with the figures and the effects that it uses."""
import math
import random
import sys
from pathlib import Path

import figures
import world_props as props
from content import Mesh, circle, rectangle, rgb, shade, write_bytes, write_json
from figures import BLUE, GOLD, RED, WHITE
from world_shadows import shadow_outline, slant

SUN_PITCH, SUN_YAW = 50, 42
GRASS, TIMBER, CANVAS = rgb(0x8DBE55), rgb(0xA9784A), rgb(0xFBF3DF)
SHADOW = rgb(0x5F9550)
PETALS = [WHITE, GOLD, rgb(0xF592B8), rgb(0xB79CF0)]

# The fence runs around this much of the ground.
WEST, EAST, SOUTH, NORTH = -14, 14, -8, 7


def tent(color):
    walls, roof = Mesh(), Mesh()
    foot, eaves, brim = circle((0, 0, 0), 1.9, 12), circle((0, 1.8, 0), 1.7, 12), circle((0, 1.7, 0), 2.1, 12)
    for side in range(12):
        stripe = color[:3] if side % 2 else CANVAS
        walls.face([foot[side - 1], foot[side], eaves[side], eaves[side - 1]], stripe)
        roof.face([brim[side - 1], brim[side], (0, 3.4, 0)], stripe)
    walls.face([(-0.6, 0, -1.95), (0, 1.55, -1.8), (0.6, 0, -1.95)], figures.DARK)
    return [walls, roof, *pennant(color, 4.4)]


def pennant(color, height):
    cloth = [(0, height - 0.7, 0), (0, height, 0), (1.3, height - 0.4, -0.2)]
    return [Mesh().box((0, 0, 0), (0.1, height, 0.1), TIMBER), Mesh().face(cloth, color[:3])]


def fence(length):
    posts = [Mesh().box((x - length / 2, 0, 0), (0.18, 0.85, 0.18), TIMBER) for x in range(0, length + 1, 2)]
    return [*posts, Mesh().box((0, 0.52, 0), (length, 0.14, 0.1), shade(TIMBER, 1.15))]


def bunting(length):
    solids = [Mesh().box((side * length / 2, 0, 0), (0.12, 3.4, 0.12), TIMBER) for side in (-1, 1)]
    count = round(length / 0.6)
    cord = [((i / count - 0.5) * length, 3.3 - 0.6 * math.sin(math.pi * i / count), 0) for i in range(count + 1)]
    for i, (a, b) in enumerate(zip(cord, cord[1:])):
        tip = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 - 0.55, -0.2)
        solids.append(Mesh().face([a, b, tip], (BLUE[:3], CANVAS, RED[:3], GOLD)[i % 4]))
    return solids


def hay():
    return [Mesh().box((0, 0, 0), (1.3, 0.6, 0.8), figures.STRAW), Mesh().box((0.2, 0.6, 0), (0.8, 0.55, 1.1), GOLD)]


class Meadow:
    """All that stands still, as one mesh with the shadows drawn in."""

    def __init__(self):
        self.mesh = Mesh()

    def place(self, solids, x, z, yaw=0, scale=1):
        for solid in solids:
            placed = Mesh().add(solid, (x, 0, z), yaw, scale)
            self.mesh.add(placed)
            outline = shadow_outline(placed.positions, slant(SUN_PITCH, SUN_YAW))
            if len(outline) > 2:
                self.mesh.face([(u, 0.04, v) for u, v in reversed(outline)], SHADOW)

    def mow(self):
        for x in range(WEST, EAST, 2):
            stripe = rectangle((x + 1, 0.02, (SOUTH + NORTH) / 2), 2, NORTH - SOUTH)
            self.mesh.face(stripe, shade(GRASS, 1.1 if x % 4 else 1.04))
        self.mesh.face(rectangle((0, 0, 0), 240, 240), GRASS)


def build_lists(meadow):
    for z in (SOUTH, NORTH):
        meadow.place(fence(EAST - WEST), 0, z)
    for side, color in ((-1, BLUE), (1, RED)):
        meadow.place(fence(14), side * EAST, (SOUTH + NORTH) / 2, 90)
        for z in (SOUTH, NORTH):
            meadow.place(pennant(color, 2.8), side * EAST, z)
        for x, z, scale in ((12, 12.5, 1.1), (18, 8, 0.9), (19, -1, 0.8)):
            meadow.place(tent(color), side * x, z, side * 14, scale)
        meadow.place(bunting(8), side * 4, 11.5)
        meadow.place(hay(), side * 16.2, -5.5, side * 25)
        meadow.place(hay(), side * 8.5, 15, side * 70)


def build_country(meadow, dice):
    trees = [props.pine(), props.pine(), props.broadleaf(rgb(0x5DA344)), props.broadleaf(rgb(0xE8A03C))]
    for column in range(-38, 39, 4):
        for row in range(-30, 39, 4):
            x, z = column + dice.uniform(-1.6, 1.6), row + dice.uniform(-1.6, 1.6)
            if (abs(x) > 23 or z > 17.5 or z < -20) and dice.random() < 0.7:
                meadow.place(dice.choice(trees), x, z, dice.uniform(0, 360), dice.uniform(1.4, 2.1))
    for x, z in ((-9, -12), (12, -11.5), (2, 16), (-21, -9)):
        meadow.place(props.boulder(), x, z, dice.uniform(0, 360), 0.8)
    tuft = props.joined(props.tuft(shade(GRASS, 0.86), 0.5))
    # Lit like the ground, so that it has no dark side.
    tuft.normals = [(0, 1, 0)] * len(tuft.normals)
    for _ in range(520):
        x, z = dice.uniform(-28, 28), dice.uniform(-22, 20)
        if WEST - 0.5 < x < EAST + 0.5 and SOUTH - 0.5 < z < NORTH + 0.5:
            continue
        meadow.mesh.add(tuft, (x, 0, z), dice.uniform(0, 360), 0.7)
        if dice.random() < 0.45:
            meadow.mesh.face(circle((x, 0.4, z), 0.15, 5), dice.choice(PETALS))


def figure(kind, tint, x, z, yaw, scale=1):
    return {"name": kind.title(), "layer": "Fight", "position": [round(x, 2), 0, round(z, 2)], "rotation": [0, yaw, 0],
            "scale": [round(scale, 2)] * 3,
            "components": [*figures.look(kind, tint), {"type": "AnimationEventRecv"},
                           {"type": "AnimationControl", "animationCfg": "figure.txt", "blendSpeed": 6},
                           {"type": "LookAtSmooth", "per_second_rotate": 540}]}


def army(name, side, tint):
    """The knights are listed from south to north, and stand in the two ranks by turns."""
    knights = [("knight", 9.3 if lane % 2 else 7.5, lane * 1.15 - 6.55) for lane in range(11)]
    members = [*knights, ("wizard", 11.8, -3.8), ("wizard", 11.8, 2.2)]
    return {"name": name, "children": [figure(kind, tint, side * x, z, -side * 90, 0.85) for kind, x, z in members]}


def crowd(dice):
    places = [(x * 1.35 + dice.uniform(-0.2, 0.2), NORTH + 1 + dice.uniform(0, 1.2)) for x in range(-7, 8) if x]
    return {"name": "Crowd", "children": [
        figure("peasant", [*dice.choice(PETALS + [TIMBER]), 1], x, z, 180 + round(x), dice.uniform(0.65, 0.85))
        for x, z in places]}


def write_figures(root):
    folder = root / "objs/things/figures"
    for build in (figures.knight, figures.wizard, figures.peasant):
        kind, (mesh, poses) = build.__name__, figures.bake(build())
        write_bytes(folder / f"{kind}.glb", mesh.glb())
        write_bytes(folder / f"{kind}_poses.png", poses)
        write_json(folder / f"{kind}.material", {"type": "Material", "shader": "#figure.shader", "values": {
            "_Poses": f"#{kind}_poses.png", "_FramesPerSecond": figures.FRAMES_PER_SECOND, "_Reach": figures.REACH,
            "_ShadowColor": [*SHADOW, 1]}})
    table = "".join(f"figure_1_{name}|{line}\n" for name, line in figures.time_line().items())
    write_bytes(root / "objs/things/low_anmcfg/figure.txt", table.encode())


def write_spark(folder):
    """The head is a star that the fight's camera sees from the front."""
    star = Mesh()
    tips = [(math.sin(i * math.pi / 5) * (0.24 if i % 2 else 0.5), math.cos(i * math.pi / 5) * (0.24 if i % 2 else 0.5), 0)
            for i in range(10)]
    for i in range(10):
        star.face([(0, 0, 0), tips[i - 1], tips[i]], rgb(0xFFF6B0) if i % 2 else rgb(0xFFE266))
    write_bytes(folder / "star.glb", star.glb())
    write_json(folder / "trail.material", {"type": "Material", "shader": "builtin#Unlit/VertexColor"})
    write_json(folder / "star.material", {"type": "Material", "shader": "builtin#Unlit/VertexColor", "renderQueue": 3001})
    write_json(folder / "Spark.template", {"type": "Template", "object": {"name": "Spark", "layer": "Fight", "components": [
        {"type": "MeshFilter", "mesh": "#star.glb"}, {"type": "MeshRenderer", "materials": ["#star.material"]},
        {"type": "TrailRenderer", "materials": ["#trail.material"], "time": 0.35, "startWidth": 0.55, "endWidth": 0}]}})


def main(root):
    meadow, dice, folder = Meadow(), random.Random(3001), root / "scenes/3001"
    build_lists(meadow)
    build_country(meadow, dice)
    # The ground comes after what stands on it, so that its hidden pixels are never shaded.
    meadow.mow()
    write_bytes(folder / "meadow.glb", meadow.mesh.glb())
    write_json(folder / "3001.scene", {"type": "Scene", "objects": [
        {"name": "Sun", "rotation": [SUN_PITCH, SUN_YAW, 0],
         "components": [{"type": "Light", "color": [1, 0.92, 0.76, 1], "intensity": 0.7}]},
        {"name": "Meadow", "layer": "Fight", "components": [
            {"type": "MeshFilter", "mesh": "#meadow.glb"},
            {"type": "MeshRenderer", "materials": ["common/shaders#lit.material"]}]},
        {"name": "Blur", "components": [{"type": "ScreenBlurEffect", "enabled": False, "blur_mat": "#blur.material"}]},
        army("Blue", -1, BLUE), army("Red", 1, RED), crowd(dice)]})
    write_figures(root)
    write_spark(root / "objs/effects/spark")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
