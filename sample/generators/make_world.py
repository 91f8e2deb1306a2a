"""The world map, scene 2001: an island of 16 by 16 tiles. docs/world-map.md explains what is written here."""
import math
import random
import sys
from collections import defaultdict, namedtuple
from pathlib import Path

import world_land as land
import world_props as props
import world_shadows as shadows
from content import Mesh, circle, mix, rgb, write_bytes, write_json
from world_territories import territory_buffer

CODE_OFFSET = 10000
WORLD_SCENE = 2
# The numbers of the layers "World" and "StaticShadowMapCaster".
WORLD_LAYER, CASTER_LAYER = 8, 19
SUN_PITCH, SUN_YAW = 42, 112
LIGHT = shadows.slant(SUN_PITCH, SUN_YAW)

# Trees throw live shadows, big objects baked ones, and grass none. The place in this list is the mesh id.
Kind = namedtuple("Kind", "solids layer")
KINDS = {
    "pine": Kind(props.pine(), CASTER_LAYER),
    "oak": Kind(props.broadleaf(rgb(0x5BA344)), CASTER_LAYER),
    "maple": Kind(props.broadleaf(rgb(0xE39A36)), CASTER_LAYER),
    "grass": Kind(props.tuft(rgb(0xA5D65E), 0.6), WORLD_LAYER),
    "heather": Kind(props.tuft(rgb(0xE9A8E0), 0.45), WORLD_LAYER),
    "field": Kind(props.field(), WORLD_LAYER),
    "boulder": Kind(props.boulder(), WORLD_LAYER),
    "house": Kind(props.house(rgb(0xC4623F)), WORLD_LAYER),
    "peak": Kind(props.mountain(10), WORLD_LAYER),
    "horn": Kind(props.mountain(20), WORLD_LAYER),
    **{realm.name: Kind(props.castle(realm.color), WORLD_LAYER) for realm in land.REALMS},
}
MESH_IDS = {name: number for number, name in enumerate(KINDS)}

Thing = namedtuple("Thing", "kind x z yaw scale")


class Plots:
    """The ground that is taken, in squares of one unit."""

    def __init__(self):
        self.taken = set()

    def is_free(self, x, z):
        return (int(x), int(z)) not in self.taken

    def take(self, x, z, radius):
        steps = range(-math.ceil(radius), math.ceil(radius) + 1)
        self.taken |= {(int(x) + i, int(z) + k) for i in steps for k in steps if math.hypot(i, k) <= radius}


def scattered(dice, spacing):
    """Points all over the map, about that far apart."""
    steps = range(int(land.SIDE / spacing))
    return [((i + dice.uniform(0.1, 0.9)) * spacing, (k + dice.uniform(0.1, 0.9)) * spacing)
            for i in steps for k in steps]


def place_big_objects(dice, plots):
    things = []

    def put(kind, x, z, yaw, scale, radius):
        if plots.is_free(x, z) and land.elevation(x, z) > 0.02 * radius + 0.03:
            things.append(Thing(kind, x, z, yaw, scale))
            plots.take(x, z, radius * scale)

    for realm in land.REALMS:
        put(realm.name, realm.x, realm.z, 0, 1, 5.5)
        for step in range(17):
            angle, distance = step * 2.4, 7 + step * 0.4
            kind = "field" if step > 8 else "house"
            put(kind, realm.x + distance * math.sin(angle), realm.z + distance * math.cos(angle),
                dice.choice((0, 90)), 1, 3)
    for x, z in scattered(dice, 8):
        if land.distance_to_realm(x, z) > 26 and land.highland(x, z) > 0.86:
            put(dice.choice(("peak", "horn")), x, z, dice.uniform(0, 360), dice.uniform(0.7, 1.25), 5)
        elif dice.random() < 0.1:
            put("boulder", x, z, dice.uniform(0, 360), dice.uniform(0.7, 1.5), 1.4)
    return things


def place_plants(dice, plots):
    things = []
    for x, z in scattered(dice, 1.8):
        chance = dice.random()
        if chance < max((land.woodland(x, z) - 0.5) * 7, 0.012) and chance < 0.8:
            cold = land.CLIMATE(x, z) + dice.uniform(-0.2, 0.2) < 0.5
            kind = "pine" if cold else "maple" if dice.random() < 0.16 else "oak"
        elif chance > 0.88:
            kind = "heather" if chance > 0.98 else "grass"
        else:
            continue
        if plots.is_free(x, z) and land.elevation(x, z) > 0.05:
            things.append(Thing(kind, x, z, dice.uniform(0, 360), dice.uniform(0.75, 1.25)))
    return things


def matrix(thing):
    sin, cos = (round(part(math.radians(thing.yaw)) * thing.scale, 3) for part in (math.sin, math.cos))
    return [cos, 0, -sin, 0, 0, round(thing.scale, 3), 0, 0, sin, 0, cos, 0, round(thing.x, 2), 0, round(thing.z, 2), 1]


def tiles_under(points, margin=0):
    """The (column, row) of each tile under the box around (x, z) points."""
    def indices(values):
        return range(max(int((min(values) - margin) // land.TILE_SIDE), 0),
                     min(int((max(values) + margin) // land.TILE_SIDE) + 1, land.TILES))

    xs, zs = zip(*points)
    return [(column, row) for column in indices(xs) for row in indices(zs)]


def tile_id(column, row):
    return column + row * CODE_OFFSET


def tile_fields(kind, column, row):
    return {"type": kind, "x": column, "z": row, "id": tile_id(column, row)}


def write_kinds(folder):
    for name, kind in KINDS.items():
        write_bytes(folder / f"{name}.glb", props.joined(kind.solids).glb())
        item = {"level": 1, "mesh": f"#{name}.glb", "mat": "world/look.ab#prop.material", "layer": kind.layer,
                "shadow": int(kind.layer == CASTER_LAYER)}
        write_json(folder / f"{name}.asset", {"type": "SceneTreeGrassLodGroup", "lods": [item]})


def write_vegetation(folder, plants, big_objects):
    """Returns the tiles that got a record."""
    small, big = defaultdict(lambda: defaultdict(list)), defaultdict(lambda: defaultdict(list))
    for plant in plants:
        small[tiles_under([(plant.x, plant.z)])[0]][plant.kind].append(matrix(plant))
    for number, thing in enumerate(big_objects):
        # Its top shows over the tiles behind it, even when its foot is out of view.
        reach = max(math.hypot(x, z) + y for solid in KINDS[thing.kind].solids for x, y, z in solid.positions)
        for tile in tiles_under([(thing.x, thing.z)], reach * thing.scale):
            big[tile][thing.kind].append(number)

    tiles = sorted(small.keys() | big.keys())
    for column, row in tiles:
        here, big_here = small[column, row], big[column, row]
        write_json(folder / f"2001_{row}_{column}.asset", {
            **tile_fields("SceneTreeGrassTileConfig", column, row),
            "meshLods": [{"meshId": MESH_IDS[kind], "lodGroup": f"world/props.ab#{kind}.asset"}
                         for kind in [*here, *big_here]],
            "allPos": [{"meshId": MESH_IDS[kind], "matrixArray": matrices} for kind, matrices in here.items()],
            "bigObjPos": [{"meshId": MESH_IDS[kind], "objIDArray": ids,
                           "matrixArray": [matrix(big_objects[number]) for number in ids]}
                          for kind, ids in big_here.items()]})
    return tiles


def write_baked_shadows(folder, big_objects):
    """Returns the tiles that got a record."""
    outlines = defaultdict(list)
    for thing in big_objects:
        for solid in KINDS[thing.kind].solids:
            placed = Mesh().add(solid, (thing.x, 0, thing.z), thing.yaw, thing.scale)
            outline = shadows.shadow_outline(placed.positions, LIGHT)
            for tile in tiles_under(outline, 0.5):
                outlines[tile].append(outline)

    for (column, row), here in outlines.items():
        baked = shadows.ShadowTile(land.tile_center(column, row), land.TILE_SIDE)
        for outline in here:
            baked.shade(outline)
        bundle = folder / f"shadow_{row}_{column}"
        write_bytes(bundle / "depth.png", baked.png())
        write_json(bundle / "shadow.asset", {**tile_fields("StaticShadowConfig", column, row),
                                             "mvp": baked.matrix(LIGHT), "depthTex": "#depth.png"})
    return sorted(outlines)


def shown(name, layer, mesh, material, color=None, **fields):
    renderer = {"type": "MeshRenderer", "materials": [f"world/look.ab#{material}.material"], "casting": 0}
    if color:
        renderer["overrides"] = {"_Color": color}
    return {"name": name, "layer": layer, **fields, "components": [{"type": "MeshFilter", "mesh": mesh}, renderer]}


def write_ground(folder):
    points = land.ground_points()
    write_bytes(folder / "ocean.glb", land.ocean_mesh().glb())
    objects = [shown("Ocean", "World", "#ocean.glb", "ground")]
    for column, row in tiles_under([(0, 0), (land.SIDE, land.SIDE)]):
        name = f"ground_{row}_{column}"
        write_bytes(folder / f"{name}.glb", land.ground_mesh(points, column, row).glb())
        objects.append(shown(name, "World", f"#{name}.glb", "ground", position=land.tile_center(column, row)))
    return {"name": "Ground", "children": objects}


def write_clearings(folder):
    def clearing(name, x, z, radius):
        return shown(name, "CityFogMask", "#disc.glb", "clearing", position=[x, 0, z], scale=[radius, 1, radius])

    write_bytes(folder / "disc.glb", Mesh().face(circle((0, 0, 0), 1, 32), (1, 1, 1)).glb())
    home, *others = land.REALMS
    objects = [clearing(realm.name, realm.x, realm.z, realm.clear) for realm in land.REALMS]
    objects += [clearing("Outlook", x, z, radius + 1) for x, z, radius, *_ in land.LAKES[:1] + land.PEAKS]
    # The trails of the scouts that found the other realms.
    for realm in others:
        for step in range(1, 16):
            x, z = mix((home.x, home.z), (realm.x, realm.z), step / 16)
            objects.append(clearing("Trail", x + 7 * math.sin(step * 0.8), z + 7 * math.cos(step * 0.6), 11))
    return {"name": "Clearings", "children": objects}


def write_territories(folder):
    objects = []
    for realm in land.REALMS:
        write_bytes(folder / f"{realm.name}.bytes", territory_buffer(realm))
        objects.append({"name": realm.name, "children": [
            shown("Band", "WorldLine", None, "territory", [*realm.color, 0.95]),
            shown("Fill", "WorldRect", None, "territory", [*realm.color, 0.1])]})
    return {"name": "Territories", "children": objects}


def footprint_camera(name, angles, **fields):
    sizes = {"_defaultCamSize": 70, "_minUpdateCamSize": 30, "_maxUpdateCamSize": 160, "_updateCamSizeUnit": 12}
    return {"name": name, "components": [{"_sceneType": WORLD_SCENE, "_nearCamPlane": 1, **sizes, **fields}],
            "children": [{"name": "Map camera", "rotation": angles, "components": [{"type": "Camera"}]}]}


def streamer(name, tiles, **fields):
    return {"name": name, "components": [{
        "_sceneType": WORLD_SCENE, "_rectCorner": [0, 0, land.SIDE - 1, land.SIDE - 1], "_unitLength": land.TILE_SIDE,
        "_codeOffset": CODE_OFFSET, "_tileNeedLoadList": [tile_id(*tile) for tile in tiles], **fields}]}


def atmosphere():
    mist = {"type": "HeightFogVolume", "EnableEffect": True, "FogStartHeight": 0, "FogHeight": 5, "FogIntensity": 0.45,
            "FogColor": [0.9, 0.95, 0.98, 1], "FogA": 0.7, "FogFeq": 0.9, "BlurEdge": 0.2}
    clouds = {"type": "CityMaskFogVolume", "EnableEffect": True, "FogStartHeight": 2.5, "FogEndHeight": 7,
              "FogIntensity": 0.91, "FogNoiseAmount": 1.4, "FogNoiseSize": 70, "FogSpeedX": 0.7, "FogSpeedZ": -0.3,
              "FogColor": [0.66, 0.73, 0.86, 1], "FogUpColor": [0.98, 0.98, 1, 1],
              "FogBlinkColor": [1, 0.97, 0.88, 0.9], "BlinkSpd": 1.2}
    return {"name": "Atmosphere", "components": [
        {"type": "PipelineSettings", "renderer": "world/look.ab#renderer.asset"},
        {"type": "Volume", "components": [mist, clouds]}]}


def main(root):
    dice, plots = random.Random(2001), Plots()
    big_objects = place_big_objects(dice, plots)
    plants = place_plants(dice, plots)
    world, scene = root / "world", root / "scenes/2001"

    write_kinds(world / "props")
    write_bytes(world / "look/clouds.png", land.clouds_png())
    write_json(scene / "2001.scene", {"type": "Scene", "objects": [
        {"name": "Directional Light", "rotation": [SUN_PITCH, SUN_YAW, 0],
         "components": [{"type": "Light", "color": [1, 0.94, 0.8, 1], "intensity": 0.72}]},
        atmosphere(),
        write_ground(scene),
        write_clearings(scene),
        write_territories(world / "territories"),
        footprint_camera("Fog mask", [90, 45, 0], type="FogMapMaker", _fogCameraHeight=10, _farCamPlane=20,
                         _camMaxNearPlane=40, _camSizeUpdateRenderTimeDelay=0),
        footprint_camera("Live shadows", [0, 0, 0], type="StaticShadowMapMaker", _mainDirLight="@Directional Light",
                         _dirLightCameraHeight=130, _farCamPlane=400, _shadowStrength=1, _baseBias=0.0001,
                         _camSizeUpdateRenderTimeDelay=0.1),
        streamer("Baked shadows", write_baked_shadows(world, big_objects), type="StaticShadowManager",
                 _abNameFormat="world/shadow_{0}_{1}.ab", _assetNameFormat="shadow.asset", _depthTexSize=shadows.SIZE,
                 _texArrayNum=49, _shadowHeightMax=80, _openTest=True),
        streamer("Vegetation", write_vegetation(world, plants, big_objects), type="SceneTreeGrassManager",
                 _abNameFormat="world/2001_{0}_{1}.ab", _templateNameFormat="2001_{0}_{1}.asset",
                 _bigObjNum=len(big_objects))]})


if __name__ == "__main__":
    main(Path(sys.argv[1]))
