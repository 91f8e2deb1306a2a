"""Two small scenes with cameras of their own: 9101 shows the animation prototype, and 9102 the terrain checker."""
import math
import sys
from pathlib import Path

import figures
from content import Mesh, png, rectangle, rgb, write_bytes, write_json

HAND = (0.45, 0.54, 0)
SPLAT_SIDE, TERRAIN_SIDE = 64, 20
# Each layer after the grass is a round patch: its colour, and its middle and radius as shares of the side.
GRASS = rgb(0x8DBE55)
PATCHES = [(0xD9C992, 0.4, 0.4, 0.3), (0x8F6A42, 0.62, 0.42, 0.27), (0xADA8A2, 0.5, 0.62, 0.27), (0xFAFCFF, 0.8, 0.8, 0.16)]


def stage(position, angles, **lens):
    return [{"name": "Sun", "rotation": [50, 42, 0], "components": [{"type": "Light", "intensity": 0.65}]},
            {"name": "View", "tag": "MainCamera", "position": position, "rotation": angles,
             "components": [{"type": "Camera", "backgroundColor": [0.12, 0.16, 0.23, 1], **lens}]}]


def mount_table(clips):
    """The way of the right hand. A mount table must not end in a line feed."""
    rows = []
    for name, clip in clips.items():
        for frame, pose in enumerate(figures.poses_of(clip)[:-1]):
            x, y, z = figures.posed("right_arm", HAND, pose)
            rows.append(f"{name}:{frame / figures.FRAMES_PER_SECOND:g}:({x:.3f},{y:.3f},{z:.3f}):(0,0,0,1):(1,1,1)")
    return "\n".join(rows)


def player(name, x, z, tint, *components):
    return {"name": name, "position": [x, 0, z], "rotation": [0, 160, 0], "components": [
        *figures.look("knight", tint), {"type": "MountData", "mountTexts": ["#hand.txt"]},
        {"type": "BaseAnimation", "textAsset": "#clips.txt", "mountdata": f"@{name}"}, *components]}


def driven(name, x, z, driver, *components, **fields):
    return player(name, x, z, figures.BLUE, *components, {"type": driver, "animation": f"@{name}", **fields})


def write_prototype(folder):
    # The drivers call the idle clip by two names.
    names = {"stand": "idle", "idle": "idle", "walk": "walk", "attack": "attack"}
    lines = figures.time_line()
    write_bytes(folder / "clips.txt", "".join(f"{name}|{lines[clip]}\n" for name, clip in names.items()).encode())
    write_bytes(folder / "hand.txt", mount_table({name: figures.CLIPS[clip] for name, clip in names.items()}).encode())
    write_bytes(folder / "yard.glb", Mesh().face(rectangle((0, 0, 1), 18, 16), GRASS).glb())
    squad = [player(f"Squad{number}", 1.5 * number, 7, figures.RED) for number in range(1, 5)]
    write_json(folder / "9101.scene", {"type": "Scene", "objects": [
        *stage([0, 15, -19], [37, 0, 0], fieldOfView=32),
        {"name": "Yard", "components": [
            {"type": "MeshFilter", "mesh": "#yard.glb"},
            {"type": "MeshRenderer", "materials": ["common/shaders#lit.material"]}, {"type": "NavSurface"}]},
        driven("Steady", -6, 7, "AnimationController"),
        driven("Restless", -4, 7, "AnimationController1", isBlend=True),
        driven("Fierce", -2, 7, "AnimationController2", isBlend=True),
        driven("Roamer", 0, 0, "AnimationController3", {"type": "NavAgent"}, {"type": "AnimatorEvent"}), *squad,
        {"name": "Captain", "components": [
            {"type": "AnimationController4", "animation": [f"@{member['name']}" for member in squad]}]}]})


def weights_at(u, v):
    """Of all eight layers. The patches wear the grass thin but never away, so that three of them together are too many."""
    patches = [max(1 - (math.hypot(u - x, v - z) / radius) ** 2, 0) for _, x, z, radius in PATCHES]
    weights = [max(1 - sum(patches), 0.1), *patches, 0, 0, 0]
    return [round(255 * weight / sum(weights)) for weight in weights]


def write_terrain(folder):
    texels = [weights_at((x + 0.5) / SPLAT_SIDE, (z + 0.5) / SPLAT_SIDE) for z in range(SPLAT_SIDE) for x in range(SPLAT_SIDE)]
    for number in range(2):
        pixels = [weight for texel in texels for weight in texel[4 * number:4 * number + 4]]
        write_bytes(folder / f"splat{number}.png", png(SPLAT_SIDE, SPLAT_SIDE, pixels))
    write_json(folder / "ground.asset", {
        "type": "TerrainData", "size": [TERRAIN_SIDE] * 2, "splatMaps": ["#splat0.png", "#splat1.png"],
        "layerColors": [[*GRASS, 1], *([*rgb(color), 1] for color, *_ in PATCHES)]})
    middle = TERRAIN_SIDE / 2
    write_json(folder / "9102.scene", {"type": "Scene", "objects": [
        *stage([middle, 10, middle], [90, 0, 0], orthographic=True, orthographicSize=middle + 1),
        {"name": "Ground", "components": [
            {"type": "Terrain", "terrainData": "#ground.asset"}, {"type": "TerrainTag", "_terrainTag": "meadow"},
            {"type": "CheckTerrain4Layer", "_alpha": 0.5}]}]})


if __name__ == "__main__":
    write_prototype(Path(sys.argv[1]) / "scenes/9101")
    write_terrain(Path(sys.argv[1]) / "scenes/9102")
