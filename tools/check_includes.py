"""Checks that includes point one way: down the floors, in no circle between folders, and to a third-party header
only from the folder that wraps it."""
import graphlib
import re
import sys
from pathlib import Path

BELOW = {
    "platform": set(),
    "core": {"platform"},
    "cameras": {"core", "platform"},
    "rendering": {"cameras", "core", "platform"},
    "bindings": {"rendering", "cameras", "core", "platform"},
    "editor": {"platform"},
    "app": {"bindings", "editor", "rendering", "cameras", "core", "platform"},
}

WRAPPERS = {
    "SDL": ["platform/device"],
    "jni.h": ["platform/device"],
    "GLES": ["platform/graphics"],
    "stb": ["platform/graphics"],
    "tiny_gltf": ["platform/graphics"],
    "curl/": ["platform/net"],
    "asio": ["platform/net"],
    "archive": ["platform/base"],
    "zip.h": ["platform/base"],
    "zlib.h": ["platform/base"],
    "openssl/": ["platform/base"],
    "nlohmann/": ["platform/base"],
    "utf8": ["platform/base"],
    "pugixml": ["platform/ui"],
    "ft2build": ["platform/ui"],
    "freetype/": ["platform/ui"],
    "libav": ["platform/media"],
    "libsw": ["platform/media"],
    "recastnavigation/": ["platform/navigation"],
    "lua.h": ["platform/lua", "core/script", "bindings"],
    "lauxlib.h": ["platform/lua", "core/script", "bindings"],
    "CLI/": ["app"],
}


def faults(root):
    uses = {}
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        folder = file.parent.relative_to(root).as_posix()
        floor = folder.split("/")[0]
        for bracket, header in re.findall(r'^#include ([<"])(.+?)[>"]', file.read_text(), re.MULTILINE):
            if bracket == "<":
                for prefix, folders in WRAPPERS.items():
                    if header.startswith(prefix) and not folder.startswith(tuple(folders)):
                        yield f"{file}: <{header}> belongs in {folders[0]}"
                continue
            if header.split("/")[0] not in BELOW[floor] | {floor}:
                yield f'{file}: {floor} may not include "{header}"'
            used = Path(header).parent.as_posix()
            if used != folder:
                uses.setdefault(folder, set()).add(used)
    try:
        graphlib.TopologicalSorter(uses).prepare()
    except graphlib.CycleError as error:
        yield "these folders include each other in a circle: " + " <- ".join(error.args[1])


if __name__ == "__main__":
    sys.exit("\n".join(faults(Path(sys.argv[1]))) or None)
