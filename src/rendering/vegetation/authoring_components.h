#pragma once

#include <string>

#include "rendering/vegetation/scene_tree_grass_tile_config.h"

// What authoring tools leave in a scene. The game loads these components and does nothing with them.
namespace marchland {

class SceneTreeGrassTile final : public Component {
public:
    static void Describe(TypeTable<SceneTreeGrassTile>& type);

    std::string tileName;
    int x = 0;
    int z = 0;
    int id = 0;

private:
    Handle<SceneTreeGrassTileConfig> _treeGrassConfig;
};

class SceneTreeGrassLod final : public Component {
public:
    static void Describe(TypeTable<SceneTreeGrassLod>& type);

    std::vector<SceneTreeGrassLodItem> lods;
};

/// Marks a tree or a tuft of grass.
class SceneTreeGrassSmallTag final : public Component {
public:
    static void Describe(TypeTable<SceneTreeGrassSmallTag>& type);
};

/// Marks a big object.
class SceneTreeGrassBigTag final : public Component {
public:
    static void Describe(TypeTable<SceneTreeGrassBigTag>& type);
};

}  // namespace marchland
