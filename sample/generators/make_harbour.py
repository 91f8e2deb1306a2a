"""Scene 5001: the town's harbour, on an island. It carries the demo rig, which moves a camera without any script."""
import math
import sys

from content import Mesh, Pennant, rectangle, rgb, shade
from diorama import Diorama
from town_models import GOLD, GRASS, PLASTER, SAND, SLATE, THATCH, TILES, TIMBER, boat, chapel, house, stall

ROADS = [(2, [(-21, 0), (-12, -2), (0, -3), (12, -2), (20, 1)]), (2, [(0, -8), (0, 5)])]
SHALLOWS, SURF = rgb(0x58B4CC), rgb(0xD8F0F2)

# The rig looks for "Manager", "EventSystem", "UICanvas" and "dragPanel" by these names, and for the camera by its tag.
RIG = [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 32, "nearClip": 5}]},
    {"name": "Manager", "components": [{
        "type": "ProjManager", "dragPlane": "@DragPlane", "cameraLookPos": [0, 0, -5], "cameraRotation": [42, 0, 0],
        "DistanceOfCameraToSea": 74, "CameraNearLimitDis": 30, "CameraFarLimitDis": 20, "CameraLeftLimitDis": 25,
        "CameraRightLimitDis": 25, "CameraForwardLimitDis": 18, "CameraBackLimitDis": 18}]},
    {"name": "DragPlane", "layer": "CameraDragLayer", "components": [{"type": "BoxCollider", "size": [600, 0, 600]}]},
    {"name": "EventSystem", "components": [{"type": "PointerSystem"}]},
    {"name": "UICanvas", "components": [{"type": "Canvas"}, {"type": "UIEventController"}],
     "children": [{"name": "dragPanel", "components": [{"type": "PointerArea"}]}]}]


def shore(angle):
    """How far the grass reaches in a direction, counted from the north. The bay is in the south."""
    bay = 6 * math.exp(-((angle - math.pi) * 2.2) ** 2)
    return 15 + 10 * math.sin(angle) ** 2 + 1.3 * math.sin(angle * 5) + 0.7 * math.sin(angle * 9) - bay


def island():
    mesh, angles = Mesh(), [math.tau * step / 56 for step in range(56)]
    for margin, y, color in ((5.5, -0.15, SHALLOWS), (2.9, -0.1, SURF), (2.4, -0.05, SAND), (0, 0, GRASS)):
        edge = [(math.sin(angle) * (shore(angle) + margin), y, math.cos(angle) * (shore(angle) + margin))
                for angle in angles]
        for i, corner in enumerate(edge):
            mesh.face([(0, y, 0), edge[i - 1], corner], color)
    return mesh


def lighthouse():
    mesh = Mesh()
    for band in range(4):
        mesh.cone((0, band * 1.8, 0), 1.7 - band * 0.15, 1.8, TILES if band % 2 else PLASTER, 10, 1.55 - band * 0.15)
    mesh.cone((0, 7.2, 0), 1.6, 0.25, TIMBER, 10, 1.6).cone((0, 7.4, 0), 0.8, 1.3, GOLD, 8, 0.8)
    return mesh.cone((0, 8.7, 0), 1.2, 1.2, SLATE, 8).box((0, 9.6, 0), (0.14, 2.3, 0.14), TIMBER)


def pier():
    mesh = Mesh()
    for plank in range(14):
        mesh.box((0, 0.3, -plank * 0.8), (2.4, 0.2, 0.74), shade(TIMBER, 1.5 + plank % 2 * 0.12))
        for x in (-1.2, 1.2) if plank % 4 == 1 else ():
            mesh.box((x, -0.2, -plank * 0.8), (0.3, 1.3, 0.3), TIMBER)
    return mesh


def main(source):
    harbour = Diorama(5001, 0, 80, ROADS)
    harbour.define(lighthouse=lighthouse(), pier=pier(), boat=boat(), chapel=chapel(), house=house(3.4, 2, TILES),
                   store=house(6, 3.4, SLATE), cottage=house(3.4, 1.8, THATCH), stall=stall(SLATE))
    for model, x, z in (("lighthouse", 21.5, 2), ("chapel", 1, 8), ("store", -6, 1), ("house", 4.5, 0.5),
                        ("house", 9.5, 1.5), ("cottage", -13, 1.5), ("cottage", -18, 3), ("house", 12, -6),
                        ("stall", -3.5, -5.5), ("stall", 3.5, -5.5), ("pier", 0, -8)):
        harbour.place("Village", model.title(), model, x, z, harbour.dice.uniform(-6, 6), room=4)
    for x, z, yaw, scale in ((-4, -17.5, 10, 1.1), (3.9, -17.8, -8, 1.1), (-19, -20, 20, 1.4), (25, -18, -25, 1.5),
                             (-34, 14, 15, 1.6), (20, 22, -10, 1.6)):
        harbour.add("Boats", harbour.model("Boat", "boat", position=[x, -0.25, z], rotation=[0, yaw, 0],
                                           scale=[scale] * 3))
    # The pennant on the lighthouse flies east, rippled by the wind that its file's morph weight gives.
    harbour.define(pennant=Pennant(3.4, 1.2, TILES, ripple=0.8))
    harbour.add("Village", harbour.model("Pennant", "pennant", position=[21.5, 11.2, 2]))
    harbour.plant(3000, lambda x, z: math.hypot(x, z) < shore(math.atan2(x, z) % math.tau) - 1.5)
    harbour.lay(island())
    harbour.define(sea=Mesh().face(rectangle((0, -0.2, 0), 600, 600), SHALLOWS))
    harbour.add("Land", harbour.model("Sea", "sea", {"type": "Material", "shader": "#sea.shader", "renderQueue": 2200}))
    harbour.write(source, RIG)


if __name__ == "__main__":
    main(sys.argv[1])
