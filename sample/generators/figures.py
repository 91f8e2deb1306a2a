"""Small people made of rigid parts, their clips, and the baking of both into a vertex-animation texture.

A figure stands on the origin and faces z. Its pose is a few angles in degrees: an arm or a leg swings forward as its
angle falls, and the body leans forward as its angle rises.
"""
import math
from collections import namedtuple

from content import Mesh, png, rgb

BUNDLE = "objs/things/figures.ab"
FRAMES_PER_SECOND = 20
REACH = 4

SKIN, STEEL, DARK, LEATHER = rgb(0xFFD2A8), rgb(0xB4C0D2), rgb(0x35303F), rgb(0x7A5333)
GOLD, STRAW, BLUSH, WHITE = rgb(0xF5C542), rgb(0xEBCB72), rgb(0xFF9E8C), rgb(0xFFFFFF)
# With an alpha of 0 a colour takes the figure's tint.
TINT, DARK_TINT = (1, 1, 1, 0), (0.75, 0.75, 0.75, 0)
BLUE, RED = [*rgb(0x3F86F0), 1], [*rgb(0xEE4B43), 1]

# The heights of the joints.
HIP, SHOULDER, NECK = 0.42, 0.92, 1.0

Pose = namedtuple("Pose", "lift step topple lean twist nod right_arm left_arm right_leg left_leg",
                  defaults=(0, 0, 0, 0, 0, 0, -55, -20, 0, 0))
Clip = namedtuple("Clip", "seconds loops pose_at")


def villager():
    head = Mesh().box((0, NECK, 0), (0.72, 0.6, 0.66), SKIN)
    for side in (-1, 1):
        head.box((side * 0.16, 1.22, 0.32), (0.1, 0.17, 0.05), DARK).box((side * 0.29, 1.1, 0.29), (0.17, 0.08, 0.11), BLUSH)
    parts = {"head": head, "body": Mesh().cone((0, 0.34, 0), 0.42, 0.68, TINT, 6, 0.3)}
    for name, side in (("left", -1), ("right", 1)):
        parts[f"{name}_leg"] = Mesh().box((side * 0.16, 0, 0.02), (0.22, HIP, 0.28), LEATHER)
        arm = Mesh().box((side * 0.45, 0.62, 0), (0.19, 0.38, 0.2), DARK_TINT)
        parts[f"{name}_arm"] = arm.box((side * 0.45, 0.45, 0), (0.2, 0.18, 0.21), SKIN)
    return parts


def peasant():
    parts = villager()
    parts["head"].cone((0, 1.56, 0), 0.66, 0.12, STRAW, 7, 0.36).cone((0, 1.68, 0), 0.36, 0.18, STRAW, 7, 0.26)
    return parts


def knight():
    parts = villager()
    head = parts["head"].box((0, 1.44, 0), (0.82, 0.2, 0.76), STEEL).box((0, 1.04, -0.2), (0.8, 0.42, 0.34), STEEL)
    head.cone((0, 1.64, 0), 0.44, 0.2, STEEL, 6, 0.2).box((0, 1.8, -0.12), (0.16, 0.3, 0.62), TINT)
    sword = parts["right_arm"].box((0.45, 0.36, 0.17), (0.12, 0.36, 0.08), GOLD)
    sword.box((0.45, 0.46, 0.64), (0.06, 0.16, 0.9), WHITE)
    parts["left_arm"].box((-0.59, 0.28, 0.04), (0.09, 0.64, 0.58), TINT).box((-0.63, 0.49, 0.04), (0.1, 0.22, 0.2), GOLD)
    return parts


def wizard():
    parts = villager()
    parts["body"].cone((0, 0.12, 0), 0.52, 0.4, TINT, 6, 0.38)
    head = parts["head"].cone((0, 1.54, 0), 0.7, 0.08, DARK_TINT, 7, 0.42).cone((0, 1.6, 0), 0.42, 1, TINT, 7)
    head.box((0, 0.84, 0.34), (0.44, 0.3, 0.14), WHITE).box((0, 0.66, 0.38), (0.22, 0.2, 0.12), WHITE)
    parts["right_arm"].box((0.45, 0.5, 0.4), (0.08, 0.08, 1.6), LEATHER).box((0.45, 0.42, 1.28), (0.24, 0.24, 0.24), GOLD)
    return parts


def through(*keys):
    """The motion that eases from key to key. Each is a share of the clip and a pose."""
    def pose_at(share):
        (start, before), (end, after) = next(pair for pair in zip(keys, keys[1:]) if share <= pair[1][0])
        eased = (1 - math.cos(math.pi * (share - start) / (end - start))) / 2
        return Pose(*(a + (b - a) * eased for a, b in zip(before, after)))

    return pose_at


def idle(share):
    wave = math.sin(share * math.tau)
    return Pose(lean=3 * wave, twist=7 * math.sin(share * math.tau * 2) * wave, nod=-5 * wave, right_arm=-55 - 7 * wave)


def walk(share):
    wave = math.sin(share * math.tau)
    return Pose(lift=0.16 * abs(wave), lean=9, twist=10 * wave, right_arm=-65 + 18 * wave, left_arm=-20 - 30 * wave,
                right_leg=-48 * wave, left_leg=48 * wave)


def cheer(share):
    hop, wave = math.sin(share * math.pi), math.sin(share * math.tau)
    return Pose(lift=0.6 * hop, lean=-8 * hop, nod=-16 * hop, right_arm=-105 - 45 * hop, left_arm=-130 - 40 * hop,
                right_leg=25 * wave, left_leg=-25 * wave)


FLAT = Pose(lift=0.38, step=-0.4, topple=-90, right_arm=-10, left_arm=-160, right_leg=-25, left_leg=-25)


def down(share):
    wave = math.sin(share * math.tau)
    return FLAT._replace(right_leg=-25 - 24 * wave, left_leg=-25 + 24 * wave)


CLIPS = {
    "idle": Clip(1.6, True, idle),
    "walk": Clip(0.6, True, walk),
    "attack": Clip(0.9, False, through(
        (0, Pose()), (0.38, Pose(lift=0.12, step=-0.12, lean=-16, twist=28, nod=-8, right_arm=-165, left_arm=-60, left_leg=-22)),
        (0.55, Pose(step=0.4, lean=24, twist=-22, right_arm=-30, left_arm=15, right_leg=-32, left_leg=28)), (1, Pose()))),
    "cheer": Clip(0.7, True, cheer),
    "fall": Clip(0.6, False, through((0, Pose()), (0.4, FLAT._replace(lift=1, topple=-55, right_arm=-150)), (0.7, FLAT),
                                     (0.85, FLAT._replace(lift=0.55, right_leg=-70, left_leg=-60)), (1, FLAT))),
    "down": Clip(1.2, True, down),
    "rise": Clip(0.7, False, through((0, FLAT), (0.6, Pose(lift=0.7, topple=12, right_arm=-120, left_arm=-120)), (1, Pose()))),
}


def pitched(point, degrees, height):
    sin, cos = math.sin(math.radians(degrees)), math.cos(math.radians(degrees))
    x, y, z = point[0], point[1] - height, point[2]
    return x, height + y * cos - z * sin, y * sin + z * cos


def posed(part, point, pose):
    """Where a point of that part of the figure is in the pose."""
    if part.endswith("leg"):
        point = pitched(point, getattr(pose, part), HIP)
    else:
        if part != "body":
            point = pitched(point, pose.nod, NECK) if part == "head" else pitched(point, getattr(pose, part), SHOULDER)
        sin, cos = math.sin(math.radians(pose.twist)), math.cos(math.radians(pose.twist))
        x, y, z = point
        point = pitched((x * cos + z * sin, y, z * cos - x * sin), pose.lean, HIP)
    x, y, z = pitched(point, pose.topple, 0)
    return x, y + pose.lift, z + pose.step


def poses_of(clip):
    """One for each frame. The last is the clip's end, so that the shader never mixes in a frame of the next."""
    frames = round(clip.seconds * FRAMES_PER_SECOND)
    return [clip.pose_at(frame / frames) for frame in range(frames + 1)]


def time_line():
    """For each clip's name, the "start|end|loop" of its line in a clip table."""
    lines, frame = {}, 0
    for name, clip in CLIPS.items():
        start = frame / FRAMES_PER_SECOND
        lines[name] = f"{start:g}|{start + clip.seconds:g}|{clip.loops}"
        frame += len(poses_of(clip))
    return lines


def bake(parts):
    """The figure's mesh and the PNG of its poses, as figure.shader reads them."""
    mesh, columns = Mesh(), {}
    for part, shape in parts.items():
        shape.uvs = [(columns.setdefault((part, point), len(columns)), 0) for point in shape.positions]
        mesh.add(shape)
    poses = [pose for clip in CLIPS.values() for pose in poses_of(clip)]
    pixels = bytearray()
    for pose in poses:
        for part, point in columns:
            steps = [round((value / REACH + 1) / 2 * 0xFFFF) for value in posed(part, point, pose)]
            pixels += bytes([step >> 8 for step in steps] + [step & 255 for step in steps])
    return mesh, png(2 * len(columns), len(poses), pixels, 3)


def look(kind, tint):
    """The components that show a figure."""
    return [{"type": "MeshFilter", "mesh": f"{BUNDLE}#{kind}.glb"},
            {"type": "MeshRenderer", "materials": [f"{BUNDLE}#{kind}.material"], "overrides": {"_Color": tint}}]
